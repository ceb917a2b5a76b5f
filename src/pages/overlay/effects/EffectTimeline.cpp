#include "EffectTimeline.h"

#include "EffectGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovik {

namespace {

// A figure's own values at one moment, before the click's scale and position.
struct FigureValues {
    bool started = false;
    double radius = 0.0;
    double strokeWidth = 0.0;
    double dashOffsetPct = 0.0;
    double opacity = 0.0;
    double rotationDeg = 0.0;
    double scale = 0.0;
    Rgba fill;
    Rgba stroke;
};

double fraction(double localMs, double durationMs) {
    if (durationMs <= 0.0)
        return 1.0;
    return std::clamp(localMs / durationMs, 0.0, 1.0);
}

double figureLengthMs(const FigureSpec& f) {
    return f.delay.minMs + f.durationMs * (f.secondStage ? 2.0 : 1.0);
}

double burstLengthMs(const BurstSpec& b) {
    return figureLengthMs(b.dot);
}

// tableMs: time since the click at playback rate 1.
FigureValues figureAt(const FigureSpec& f, double tableMs) {
    FigureValues v;
    // While waiting for its delay the figure holds its start values, hidden.
    const double local = tableMs - f.delay.minMs;
    v.started = local >= 0.0;

    const double e = v.started ? ease(f.easing, fraction(local, f.durationMs)) : 0.0;
    v.radius = f.radius.at(e);
    v.strokeWidth = f.strokeWidth.at(e);
    v.dashOffsetPct = f.dashOffsetPct.at(e);
    v.opacity = f.opacity.at(e);
    v.rotationDeg = f.rotationDeg.at(e);
    v.scale = f.scale.at(e);
    v.fill = f.fill.at(e);
    v.stroke = f.stroke.at(e);

    if (!f.secondStage || local <= f.durationMs)
        return v;
    // The second stage runs from where the first one ended.
    const SecondStage& s = *f.secondStage;
    const double e2 = ease(Easing::SineOut, fraction(local - f.durationMs, f.durationMs));
    const auto towards = [e2](double& value, const std::optional<double>& target) {
        if (target)
            value = Tween{value, *target}.at(e2);
    };
    const auto towardsColour = [e2](Rgba& value, const std::optional<Rgba>& target) {
        if (target)
            value = ColourTween{value, *target}.at(e2);
    };
    towards(v.radius, s.radius);
    towards(v.strokeWidth, s.strokeWidth);
    towards(v.dashOffsetPct, s.dashOffsetPct);
    towards(v.opacity, s.opacity);
    towards(v.rotationDeg, s.rotationDeg);
    towards(v.scale, s.scale);
    towardsColour(v.fill, s.fill);
    towardsColour(v.stroke, s.stroke);
    return v;
}

ElementState toState(const FigureSpec& f, const FigureValues& v, QPointF centre, double outerScale,
                     double outerOpacity, double outerRotationDeg) {
    ElementState st;
    st.shape = f.shape;
    st.centre = centre;
    st.scale = v.scale * outerScale;
    st.radius = v.radius * st.scale;
    st.strokeWidth = v.strokeWidth * st.scale;
    st.fill = v.fill;
    st.stroke = v.stroke;
    st.opacity = v.opacity * outerOpacity;
    st.rotationDeg = v.rotationDeg + outerRotationDeg;
    st.dashFraction =
        f.dashLengthPct ? std::clamp((*f.dashLengthPct - v.dashOffsetPct) / 100.0, 0.0, 1.0) : 1.0;
    st.dashStart = outlinePoint(st, 0.0);

    const bool fills = st.fill.a > 0.0;
    const bool strokes = st.stroke.a > 0.0 && st.strokeWidth > 0.0 && st.dashFraction > 0.0;
    st.visible = v.started && st.opacity > 0.0 && st.radius > 0.0 && (fills || strokes);
    return st;
}

} // namespace

double playbackRate(const EffectDescriptor& effect, double speed) {
    if (!(speed > 0.0))
        speed = 1.0;
    return effect.rateFactor * speed;
}

double effectRunMs(const EffectDescriptor& effect, double speed) {
    double longest = 0.0;
    for (const FigureSpec& f : effect.figures)
        longest = std::max(longest, figureLengthMs(f));
    for (const BurstSpec& b : effect.bursts)
        longest = std::max(longest, burstLengthMs(b));
    return longest / playbackRate(effect, speed);
}

int elementCount(const EffectDescriptor& effect) {
    int n = int(effect.figures.size());
    for (const BurstSpec& b : effect.bursts)
        n += std::max(0, b.count);
    return n;
}

void effectStateAt(const EffectDescriptor& effect, const PlayParams& params, double elapsedMs,
                   std::vector<ElementState>& out) {
    out.clear();
    const double tableMs = elapsedMs * playbackRate(effect, params.speed);

    for (const FigureSpec& f : effect.figures)
        out.push_back(toState(f, figureAt(f, tableMs), params.point, params.scale, 1.0, 0.0));

    for (const BurstSpec& b : effect.bursts) {
        const double e = ease(Easing::SineOut, fraction(tableMs, burstLengthMs(b)));
        const double groupScale = b.scale.at(e) * params.scale;
        const double groupRotation = b.rotationDeg.at(e);
        const double groupOpacity = b.opacity.at(e);
        const double distance = b.pathRadius.at(e) * groupScale;
        const FigureValues dot = figureAt(b.dot, tableMs);
        for (int i = 0; i < b.count; ++i) {
            // Angles clockwise from straight up; y points down.
            const double theta = (i * 360.0 / b.count + groupRotation) * std::numbers::pi / 180.0;
            const QPointF centre =
                params.point + QPointF(std::sin(theta), -std::cos(theta)) * distance;
            out.push_back(toState(b.dot, dot, centre, groupScale, groupOpacity, groupRotation));
        }
    }
}

std::vector<ElementState> effectStateAt(const EffectDescriptor& effect, const PlayParams& params,
                                        double elapsedMs) {
    std::vector<ElementState> out;
    out.reserve(size_t(elementCount(effect)));
    effectStateAt(effect, params, elapsedMs, out);
    return out;
}

} // namespace tovik
