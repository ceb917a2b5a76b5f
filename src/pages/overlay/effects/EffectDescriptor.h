#pragma once
// The vocabulary of the click-effect table: what a figure, a burst and an
// effect are made of. Sizes are pixels before the click's scale, times are
// milliseconds at playback rate 1.

#include "Easing.h"

#include <optional>
#include <vector>

namespace tovik {

// A colour as the effects interpolate it: whole-number channels, real alpha.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    double a = 1.0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

namespace colours {
inline constexpr Rgba transparent{0, 0, 0, 0.0};
inline constexpr Rgba deepPink{0xFF, 0x14, 0x93, 1.0};
inline constexpr Rgba cyan{0x00, 0xFF, 0xFF, 1.0};
inline constexpr Rgba magenta{0xFF, 0x00, 0xFF, 1.0};
inline constexpr Rgba lightGreen{0x90, 0xEE, 0x90, 1.0};
} // namespace colours

// An animated number: from → to over a stage; a constant has from == to.
struct Tween {
    double from = 0.0;
    double to = 0.0;

    static constexpr Tween fixed(double v) { return {v, v}; }
    double at(double e) const { return from + e * (to - from); }
};

struct ColourTween {
    Rgba from;
    Rgba to;

    static constexpr ColourTween fixed(Rgba c) { return {c, c}; }
    Rgba at(double e) const;
};

enum class FigureShape {
    Circle, // radius r
    Square, // half side r, sharp corners
};

// A delay drawn once per page from [minMs, maxMs]; a fixed delay has min == max.
struct DelayRange {
    double minMs = 0.0;
    double maxMs = 0.0;
};

// The targets of a figure's second stage. It starts from the first stage's
// final values, lasts as long as the first stage, eases sine-out and has no
// delay; a property it does not name keeps its first-stage final value.
struct SecondStage {
    std::optional<double> radius;
    std::optional<double> strokeWidth;
    std::optional<double> dashOffsetPct;
    std::optional<double> opacity;
    std::optional<double> rotationDeg;
    std::optional<double> scale;
    std::optional<Rgba> fill;
    std::optional<Rgba> stroke;
};

// One vector outline centred on the click point.
struct FigureSpec {
    FigureShape shape = FigureShape::Circle;
    Tween radius;
    ColourTween fill = ColourTween::fixed(colours::deepPink);
    ColourTween stroke = ColourTween::fixed(colours::transparent);
    Tween strokeWidth = Tween::fixed(2.0);
    // Percent of the perimeter. Only one dash at least as long as the outline
    // is drawn, so the visible part is the stretch of length dash − offset
    // from the start point; absent: the whole outline.
    std::optional<double> dashLengthPct;
    Tween dashOffsetPct = Tween::fixed(0.0);
    Tween opacity = Tween::fixed(1.0);
    Tween rotationDeg = Tween::fixed(0.0); // clockwise
    Tween scale = Tween::fixed(1.0);       // multiplied by the click's scale
    double durationMs = 0.0;
    DelayRange delay;
    Easing easing = Easing::SineOut;
    std::optional<SecondStage> secondStage;
};

// A ring of dots flying out from the click point. The group's timeline lasts
// as long as its longest dot and eases sine-out; it drives the path radius and
// the group's scale, rotation and opacity.
struct BurstSpec {
    int count = 5;
    Tween pathRadius;
    FigureSpec dot;
    Tween scale = Tween::fixed(1.0); // multiplied by the click's scale
    Tween rotationDeg = Tween::fixed(0.0);
    Tween opacity = Tween::fixed(1.0);
};

// The dot of a burst where an effect sets nothing else.
FigureSpec defaultBurstDot();

struct EffectDescriptor {
    const char* name = "";
    double rateFactor = 1.0;         // playback rate = rateFactor · speed
    std::vector<FigureSpec> figures; // painted first, in order
    std::vector<BurstSpec> bursts;
};

} // namespace tovik
