#include "core/QuotedText.h"

namespace tovik {
namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped(char16_t c) {
    const bool narrow = c < 0x100;
    return (narrow ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
           QString::number(uint(c), 16).toUpper().rightJustified(narrow ? 2 : 4, QLatin1Char('0'));
}

} // namespace

QString quotedText(const QString& text) {
    qsizetype cut = text.size();
    if (cut > kQuotedTextLimit) {
        cut = kQuotedTextLimit;
        // Never half a character.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
    }
    QString result;
    result.reserve(cut + 1);
    for (qsizetype i = 0; i < cut; ++i) {
        const char16_t c = text.at(i).unicode();
        if (isControl(c))
            result += escaped(c);
        else
            result += QChar(c);
    }
    if (cut < text.size())
        result += QChar(0x2026);
    return result;
}

} // namespace tovik
