#pragma once
// A notice's message laid out in lines: broken between words (inside a word
// only when the word alone is wider than a line), at most `maxLines`, the
// last one ended with "…" when text is left over.

#include <QFont>
#include <QString>
#include <QStringList>

namespace tovik {

QStringList noticeLines(const QString& message, const QFont& font, int widthPx, int maxLines);

} // namespace tovik
