/*
 * Converts a colour between channels and hue, saturation and brightness through QColor, with hue
 * in degrees outside and 0 to 1 inside.
 */
#include "ColourModel.h"

#include <QColor>

#include <algorithm>

namespace tovik {

RgbaColour toRgba(const HsvColour& colour) {
    const double hue = std::clamp(colour.hue, 0.0, 360.0);
    // QColor's hue runs 0 to 1 with 1 excluded; 360 degrees is 0.
    const QColor rgb = QColor::fromHsvF(float(hue >= 360 ? 0 : hue / 360),
                                        float(std::clamp(colour.saturation, 0.0, 1.0)),
                                        float(std::clamp(colour.value, 0.0, 1.0)));
    return {rgb.red(), rgb.green(), rgb.blue(), colour.alpha};
}

HsvColour toHsv(const RgbaColour& colour, const HsvColour& previous) {
    const QColor rgb(colour.red, colour.green, colour.blue);
    float hue = 0, saturation = 0, value = 0;
    rgb.getHsvF(&hue, &saturation, &value);
    // getHsvF() gives a hue of -1 for a grey, so the previous hue stands in; otherwise 0.5 becomes
    // 180 degrees.
    HsvColour result{hue < 0 ? previous.hue : hue * 360.0, saturation, value, colour.alpha};
    if (value == 0)
        result.saturation = previous.saturation;
    return result;
}

} // namespace tovik
