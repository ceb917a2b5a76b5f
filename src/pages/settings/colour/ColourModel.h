#pragma once
// The picker's own view of a colour: hue, saturation and brightness, which is
// what its area and bars move, and the conversions to and from channels.

#include "ColourText.h"

namespace tovik {

struct HsvColour {
    double hue = 0;        // degrees, 0-360
    double saturation = 0; // 0-1
    double value = 0;      // brightness, 0-1
    double alpha = 1;
    bool operator==(const HsvColour&) const = default;
};

// Channels rounded to whole numbers; the opacity as it is.
RgbaColour toRgba(const HsvColour& colour);

// A grey has no hue of its own and black no saturation either: those keep the
// ones of `previous`, so that the picker's hue bar and area do not jump when a
// channel is typed.
HsvColour toHsv(const RgbaColour& colour, const HsvColour& previous = {});

} // namespace tovik
