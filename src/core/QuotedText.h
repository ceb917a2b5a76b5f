#pragma once
// Texts that come from the user or from a file, as messages quote them: cut
// short, so that a huge value cannot flood a log or a notice.

#include <QString>

namespace tovik {

inline constexpr qsizetype kQuotedTextLimit = 64;

// The text itself when it is at most kQuotedTextLimit characters long, else
// its first kQuotedTextLimit characters followed by "…".
inline QString quotedText(const QString& text) {
    if (text.size() <= kQuotedTextLimit)
        return text;
    qsizetype cut = kQuotedTextLimit;
    // Never half a character.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace tovik
