#pragma once
// The squares drawn under a colour so that its transparency shows.

#include <QColor>
#include <QRectF>

class QPainter;

namespace tovik {

inline const QColor kCheckerColour(0xcc, 0xcc, 0xcc);

// White with `kCheckerColour` squares of `tilePx` on every other place,
// starting at the rectangle's top-left corner.
void paintCheckerboard(QPainter& painter, const QRectF& rect, int tilePx);

// The colour over the checkerboard.
void paintColourOverCheckerboard(QPainter& painter, const QRectF& rect, const QColor& colour,
                                 int tilePx);

} // namespace tovik
