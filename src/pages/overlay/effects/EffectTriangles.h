#pragma once
// An element as triangles, for a display that blends them itself: a disc as
// a fan, a ring or an outline as a strip between its outer and inner edges,
// with the painter's flat ends and mitred corners. Curves are cut into
// segments short enough to stay within a twentieth of a pixel of the circle,
// on polygons of the circle's own area.

#include "ElementState.h"

#include "core/DirectDrawing.h"

#include <QColor>

#include <span>
#include <vector>

namespace tovik {

// One call of DirectDrawing::blendTriangles: count points from first.
struct TriangleRun {
    TriangleMode mode = TriangleMode::Strip;
    int first = 0;
    int count = 0;
    QColor colour; // the element's opacity included
};

// Appends the visible element's fill, then its stroke, moved by offset.
void appendElementTriangles(const ElementState& element, QPointF offset,
                            std::vector<QPointF>& points, std::vector<TriangleRun>& runs);

// Blends the runs, in order.
void blendRuns(DirectDrawing& drawing, std::span<const QPointF> points,
               std::span<const TriangleRun> runs);

} // namespace tovik
