/*
 * Writes colours as rgba() or hex text and reads them back, leaving the reading of CSS forms to
 * parseCssColor(). Hex text carries no opacity, so its reader takes one from the caller.
 */
#include "ColourText.h"

#include "pages/shared/EchoColors.h"

#include <cmath>

namespace tovik {

QString colourText(const RgbaColour& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red)
        .arg(colour.green)
        .arg(colour.blue)
        .arg(QString::number(colour.alpha));
}

RgbaColour parseColourText(QStringView text) {
    const std::optional<QColor> parsed = parseCssColor(text);
    if (!parsed)
        return {};
    // QColor keeps the opacity in 16 bits; four decimals give back every
    // opacity written with up to four, which covers what the picker writes.
    const double alpha = std::round(double(parsed->alphaF()) * 10000) / 10000;
    // QColor holds 0.47 as 30801 of 65535, about 0.46999, which the rounding above turns back into
    // 0.47.
    return {parsed->red(), parsed->green(), parsed->blue(), alpha};
}

QString hexText(const RgbaColour& colour) {
    // Each channel is padded to two digits, so 10 gives "0A" and not "A".
    return QStringLiteral("%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<RgbaColour> parseHexText(QStringView text, double alpha) {
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // The length is checked before parsing, so hex forms with four or eight digits, which could
    // carry an opacity, are turned away.
    if (digits.size() != 3 && digits.size() != 6)
        return std::nullopt;
    const std::optional<QColor> parsed = parseCssColor(QStringLiteral("#") + digits.toString());
    if (!parsed)
        return std::nullopt;
    return RgbaColour{parsed->red(), parsed->green(), parsed->blue(), alpha};
}

} // namespace tovik
