#pragma once
// Text typed on the sheet: the face it is set in and where its lines go.
//
// A text item's one point is the top-left corner of its first line, its width
// is the font's pixel size, and its lines are its text split at line breaks.
// The face is the same in every interface language, so a text looks the same
// after the language changes.

#include "SheetItem.h"

#include <QFont>
#include <QStringList>

class QPainter;

namespace tovik {

QFont sheetTextFont(qreal pixelSize);

QStringList textLines(const QString& text);

// The corner a text gets for a click: its first line starts at the click and
// is centred on it from top to bottom, where the caret is drawn.
QPointF textOrigin(QPointF click, qreal pixelSize);

// The laid-out lines: as wide as the widest, as high as the lines' spacing.
QRectF textBox(const SheetItem& item);
// Everything the glyphs may paint, anti-aliasing included.
QRectF textInk(const SheetItem& item);

// The caret after the last line, past `composing` (what an input method has
// not handed over yet, shown after the text).
QRectF caretRect(const SheetItem& item, const QString& composing = {});

void paintText(QPainter& painter, const SheetItem& item);
// What an input method is composing, underlined, after the item's last line.
void paintComposing(QPainter& painter, const SheetItem& item, const QString& composing);

} // namespace tovik
