#pragma once
// The colour a picker works on, and the texts it is read from and written as.

#include <QString>
#include <QStringView>

#include <optional>

namespace tovik {

// Channels 0-255 and opacity 0-1, the opacity kept exactly as chosen so that
// it is written back as chosen.
struct RgbaColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    double alpha = 1;
    bool operator==(const RgbaColour&) const = default;
};

// "rgba(r,g,b,a)" without spaces; the opacity in its shortest form ("1",
// "0.5", "0.47").
QString colourText(const RgbaColour& colour);

// The colour a stored colour text names: "rgb(...)"/"rgba(...)" with comma or
// space separated parts (opacity 1 when it has none), and the other forms the
// echo bubble reads; opaque black for text that names no colour.
RgbaColour parseColourText(QStringView text);

// "RRGGBB" in upper case; the opacity is not part of it.
QString hexText(const RgbaColour& colour);

// "RGB" or "RRGGBB", with or without a leading "#", as channels with the
// given opacity; nothing for any other text.
std::optional<RgbaColour> parseHexText(QStringView text, double alpha);

} // namespace tovik
