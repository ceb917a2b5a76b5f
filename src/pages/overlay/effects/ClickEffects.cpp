#include "ClickEffects.h"

#include "pages/shared/Settings.h"

#include <QRandomGenerator>
#include <QString>

#include <cmath>

namespace tovik {

Rgba ColourTween::at(double e) const {
    // Channels are cut to whole numbers as they are interpolated; alpha is not.
    const auto channel = [e](int a, int b) { return int(std::trunc(a + e * (b - a))); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
            from.a + e * (to.a - from.a)};
}

FigureSpec defaultBurstDot() {
    FigureSpec dot;
    dot.radius = Tween::fixed(5.0);
    dot.fill = ColourTween::fixed(colours::deepPink);
    dot.stroke = ColourTween::fixed(colours::transparent);
    dot.scale = {1.0, 0.0};
    dot.durationMs = 700.0;
    return dot;
}

namespace {

// The effects are listed under the names of the settings' table.
const char* nameOf(ClickEffectType type) {
    return ChoiceNames<ClickEffectType>::names[std::size_t(type)];
}

const ColourTween noFill = ColourTween::fixed(colours::transparent);

EffectDescriptor ripple() {
    FigureSpec ring;
    ring.fill = noFill;
    ring.opacity = Tween::fixed(0.7);
    ring.durationMs = 300.0;
    ring.easing = Easing::CubicOut;
    ring.scale = {0.0, 1.0};

    FigureSpec outer = ring;
    outer.stroke = ColourTween::fixed(colours::cyan);
    outer.radius = Tween::fixed(25.0);
    outer.strokeWidth = {50.0, 0.0};

    FigureSpec inner = ring;
    inner.stroke = ColourTween::fixed(colours::magenta);
    inner.radius = {0.0, 15.0};
    inner.strokeWidth = {30.0, 0.0};
    inner.delay = {75.0, 150.0};

    return {nameOf(ClickEffectType::Ripple), 1.0, {outer, inner}, {}};
}

EffectDescriptor firework() {
    BurstSpec burst;
    burst.count = 7;
    burst.pathRadius = {0.0, 60.0};
    burst.dot = defaultBurstDot();
    burst.dot.durationMs = 390.0;
    return {nameOf(ClickEffectType::Firework), 1.0, {}, {burst}};
}

EffectDescriptor spiral() {
    BurstSpec burst;
    burst.count = 7;
    burst.pathRadius = {0.0, 100.0};
    burst.dot = defaultBurstDot();
    burst.rotationDeg = {0.0, 90.0};
    burst.opacity = {1.0, 0.0};
    return {nameOf(ClickEffectType::Spiral), 1.0, {}, {burst}};
}

// The outline is drawn in, then thins out while turning light green.
FigureSpec strokeFigure(FigureShape shape, double radius, Rgba colour, double rotationDeg) {
    FigureSpec f;
    f.shape = shape;
    f.radius = Tween::fixed(radius);
    f.fill = noFill;
    f.stroke = ColourTween::fixed(colour);
    f.strokeWidth = Tween::fixed(3.0);
    f.dashLengthPct = 100.0;
    f.dashOffsetPct = {100.0, 0.0};
    f.rotationDeg = Tween::fixed(rotationDeg);
    f.durationMs = 300.0;
    SecondStage second;
    second.strokeWidth = 0.0;
    second.stroke = colours::lightGreen;
    f.secondStage = second;
    return f;
}

std::vector<EffectDescriptor> buildTable() {
    return {
        ripple(),
        firework(),
        spiral(),
        {nameOf(ClickEffectType::CircleStroke), 1.5,
         {strokeFigure(FigureShape::Circle, 20.0, colours::cyan, -30.0)}, {}},
        {nameOf(ClickEffectType::RectStroke), 1.5,
         {strokeFigure(FigureShape::Square, 15.0, colours::magenta, 0.0)}, {}},
    };
}

} // namespace

std::span<const EffectDescriptor> clickEffects() {
    static const std::vector<EffectDescriptor> table = buildTable();
    Q_ASSERT(table.size() == choiceCount<ClickEffectType>());
    return table;
}

ClickEffectType clickEffectTypeOf(QStringView stored) {
    return storedChoice(stored, MouseSettings().clickEffectType);
}

int clickEffectIndex(ClickEffectType type) {
    const auto index = std::size_t(type);
    return index < clickEffects().size() ? int(index) : -1;
}

int clickEffectIndex(QStringView type) {
    return clickEffectIndex(clickEffectTypeOf(type));
}

UniformSource systemUniformSource() {
    return [](double lo, double hi) {
        return lo + QRandomGenerator::global()->generateDouble() * (hi - lo);
    };
}

EffectDescriptor drawDelays(const EffectDescriptor& effect, const UniformSource& uniform) {
    EffectDescriptor drawn = effect;
    const auto draw = [&uniform](DelayRange& d) {
        if (d.maxMs > d.minMs) {
            const double v = uniform(d.minMs, d.maxMs);
            d = {v, v};
        }
    };
    for (FigureSpec& f : drawn.figures)
        draw(f.delay);
    for (BurstSpec& b : drawn.bursts)
        draw(b.dot.delay);
    return drawn;
}

} // namespace tovik
