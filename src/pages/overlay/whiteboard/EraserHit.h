#pragma once
// Which items the eraser touches. The eraser is a disc dragged along a
// segment; it touches an item when the disc comes within the item's drawn
// line (centre line plus half its width). Shapes are outlines: the inside of
// a rectangle or ellipse is not the item. A text is its whole box.

#include "SheetItem.h"

#include <QLineF>

namespace tovik {

// Shortest distance between two segments (either may be a single point).
qreal segmentDistance(const QLineF& a, const QLineF& b);

// Whether the disc of `radius`, swept from sweep.p1() to sweep.p2(), touches the item.
bool eraserTouches(const SheetItem& item, const QLineF& sweep, qreal radius);

} // namespace tovik
