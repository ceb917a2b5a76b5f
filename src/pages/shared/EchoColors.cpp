#include "pages/shared/EchoColors.h"

#include "pages/shared/Settings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

std::optional<double> number(QStringView text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A channel: 0-255, or a percentage of 255.
std::optional<int> channel(QStringView text) {
    const bool percent = text.endsWith(u'%');
    const auto value = number(percent ? text.chopped(1) : text);
    if (!value)
        return std::nullopt;
    const double scaled = percent ? *value * 255 / 100 : *value;
    return int(std::lround(std::clamp(scaled, 0.0, 255.0)));
}

// Alpha: 0-1, or a percentage.
std::optional<double> alpha(QStringView text) {
    const bool percent = text.endsWith(u'%');
    const auto value = number(percent ? text.chopped(1) : text);
    if (!value)
        return std::nullopt;
    return std::clamp(percent ? *value / 100 : *value, 0.0, 1.0);
}

QList<QStringView> words(QStringView text) {
    QList<QStringView> result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            result.append(text.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return result;
}

// The parts between the parentheses: "r, g, b[, a]" or "r g b[ / a]".
std::optional<QColor> rgbArguments(QStringView inside) {
    QList<QStringView> parts;
    if (inside.contains(u',')) {
        if (inside.contains(u'/'))
            return std::nullopt;
        parts = inside.split(u',');
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
    } else {
        const QList<QStringView> halves = inside.split(u'/');
        if (halves.size() > 2)
            return std::nullopt;
        parts = words(halves[0]);
        if (parts.size() != 3)
            return std::nullopt;
        if (halves.size() == 2)
            parts.append(halves[1]);
    }
    for (QStringView& part : parts)
        part = part.trimmed();

    const auto r = channel(parts[0]);
    const auto g = channel(parts[1]);
    const auto b = channel(parts[2]);
    const auto a = parts.size() == 4 ? alpha(parts[3]) : std::optional<double>(1.0);
    if (!r || !g || !b || !a)
        return std::nullopt;
    QColor color(*r, *g, *b);
    color.setAlphaF(float(*a));
    return color;
}

// QColor reads "#AARRGGBB"; the stored texts put alpha last, so hex is read here.
std::optional<QColor> hexColor(QStringView digits) {
    const qsizetype n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    const qsizetype width = n <= 4 ? 1 : 2;
    int values[4] = {0, 0, 0, 255};
    for (qsizetype i = 0; i * width < n; ++i) {
        bool ok = false;
        const int v = digits.mid(i * width, width).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        values[i] = width == 1 ? v * 17 : v;
    }
    return QColor(values[0], values[1], values[2], values[3]);
}

bool isHexDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    });
}

bool isLetters(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
}

} // namespace

std::optional<QColor> parseCssColor(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;

    if (t.startsWith(u'#')) {
        const QStringView digits = t.mid(1);
        return isHexDigits(digits) ? hexColor(digits) : std::nullopt;
    }

    const qsizetype open = t.indexOf(u'(');
    if (open > 0 && t.endsWith(u')')) {
        const QStringView function = t.left(open).trimmed();
        if (function.compare(u"rgb", Qt::CaseInsensitive) != 0 &&
            function.compare(u"rgba", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return rgbArguments(t.mid(open + 1, t.size() - open - 2));
    }

    if (isLetters(t) && QColor::isValidColorName(t))
        return QColor::fromString(t);
    return std::nullopt;
}

EchoColors resolveEchoColors(const std::optional<QString>& fgColor,
                             const std::optional<QString>& bgColor) {
    static const KeyboardSettings defaults;
    static const QColor defaultText = *parseCssColor(defaults.fgColor);
    static const QColor defaultBackground = *parseCssColor(defaults.bgColor);

    const auto pick = [](const std::optional<QString>& stored, const QColor& fallback) {
        const auto parsed = stored ? parseCssColor(*stored) : std::nullopt;
        return parsed.value_or(fallback);
    };
    return {pick(fgColor, defaultText), pick(bgColor, defaultBackground)};
}

} // namespace tovik
