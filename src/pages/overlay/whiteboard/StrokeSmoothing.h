#pragma once
// Smooth freehand strokes: quadratic curves through the midpoints of the
// samples, each sample acting as the control point of its curve.
//
// The path starts at the first sample and ends at the last, lies within the
// samples' convex hull and turns without corners. It settles one piece per new
// sample, so a live stroke can paint each piece once, as it arrives, plus a
// short open tail up to the pointer.

#include <QLineF>
#include <QPainterPath>
#include <QPointF>

#include <span>

namespace tovik {

// The whole smoothed stroke; empty for no samples, a lone move for one (a
// dot, which painting draws as a disc).
QPainterPath smoothedStroke(std::span<const QPointF> samples);

// The piece settled when sample `last` (at least 1) arrived: from the first
// sample to the first midpoint for last == 1, otherwise the curve from the
// midpoint before sample last − 1 to the midpoint after it.
QPainterPath smoothedPiece(std::span<const QPointF> samples, qsizetype last);

// The still-open end of the stroke, from the last midpoint to the last sample
// (the first sample twice when there is only one).
QLineF openTail(std::span<const QPointF> samples);

} // namespace tovik
