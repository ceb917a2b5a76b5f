#pragma once
// How an item looks: round caps and joins for freehand strokes, lines and
// arrows; mitred (sharp) corners for rectangles; anti-aliased always.

#include "SheetItem.h"

#include <QLineF>
#include <QPainterPath>

class QPainter;

namespace tovik {

// The pen an item of this kind is stroked with, at full opacity.
QPen itemPen(ItemKind kind, QRgb colour, qreal width);

// Paints the item; the highlighter at its translucency unless `opaque`
// (the live stroke is drawn opaque and made translucent as a whole).
void paintItem(QPainter& painter, const SheetItem& item, bool opaque = false);

// Paints a stretch of a freehand stroke (a smoothed piece, or the open tail)
// opaque, in the item's colour and width.
void paintStrokePiece(QPainter& painter, const QPainterPath& piece, ItemKind kind, QRgb colour,
                      qreal width);
void paintStrokePiece(QPainter& painter, const QLineF& piece, ItemKind kind, QRgb colour,
                      qreal width);

} // namespace tovik
