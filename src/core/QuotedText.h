#pragma once
// Texts that come from the user, a file or another process, as messages
// quote them: cut short, so that a huge value cannot flood a log or a
// notice, and with control characters written out, so that a value cannot
// move the cursor, clear a terminal or turn the rest of a line around.

#include <QString>

namespace tovik {

inline constexpr qsizetype kQuotedTextLimit = 64;

// The text itself when it is at most kQuotedTextLimit characters long, else
// its first kQuotedTextLimit characters followed by "…". Control characters
// (C0, DEL, C1, line and paragraph separators, bidirectional embeddings,
// overrides and isolates) are written as \xHH or \uHHHH.
QString quotedText(const QString& text);

} // namespace tovik
