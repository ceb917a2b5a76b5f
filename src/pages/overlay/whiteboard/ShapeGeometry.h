#pragma once
// The geometry of the drawn shapes: Shift constraints while dragging, the
// arrow head, and outlines as polylines for hit-testing.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <array>

namespace tovik {

// The end point on the nearest multiple of 45° from start, at the same
// distance along that direction as the pointer's projection onto it.
QPointF snapTo45(QPointF start, QPointF end);

// The end point that makes the drag a square (or, for an ellipse, its circle's
// bounding square): both sides take the longer side's length, each keeping
// the pointer's direction from start.
QPointF squareCorner(QPointF start, QPointF end);

// The two outer points of an arrow head at `tip`, for a shaft from `tail`
// drawn with `width`. The head's sides are 3.5 widths long (at least 12 px,
// at most half the shaft) and open 28° on each side of the shaft.
std::array<QPointF, 2> arrowHead(QPointF tail, QPointF tip, qreal width);

// The ellipse inscribed in rect as a closed polygon (first point repeated at
// the end) whose vertices lie on the ellipse.
QPolygonF ellipsePolygon(const QRectF& rect, int segments = 72);

} // namespace tovik
