#pragma once
// The bubble's colours from the stored colour texts.

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace tovik {

// Reads the colour texts the colour picker stores, whitespace tolerant:
// "rgb(r,g,b)", "rgba(r,g,b,a)", "rgb(r g b)", "rgb(r g b / a)" (channels
// 0-255 or percentages, alpha 0-1 or a percentage, out-of-range values
// clamped; rgb and rgba are aliases), "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA",
// and plain colour names ("red"). Anything else gives no colour.
std::optional<QColor> parseCssColor(QStringView text);

struct EchoColors {
    QColor text;
    QColor background;
    bool operator==(const EchoColors&) const = default;
};

// The settings' colours, each falling back to the bubble's default when
// empty, absent or unreadable.
EchoColors resolveEchoColors(const std::optional<QString>& fgColor,
                             const std::optional<QString>& bgColor);

} // namespace tovik
