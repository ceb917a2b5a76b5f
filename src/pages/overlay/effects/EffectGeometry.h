#pragma once
// Where an element's outline runs and what area it covers.

#include "ElementState.h"

#include <QRectF>

#include <span>

namespace tovik {

// 2πr for a circle, 8r for a square.
double outlineLength(const ElementState& e);

// The point at this fraction of the outline from its start, clockwise:
// a circle starts at its rightmost point turned by the rotation, a square at
// its top-left corner and runs along the top edge first.
QPointF outlinePoint(const ElementState& e, double fraction);

// The area the element paints (stroke and mitred corners included); empty
// when it is not visible.
QRectF elementBounds(const ElementState& e);

// The union of elementBounds() of every visible element.
QRectF effectBounds(std::span<const ElementState> elements);

// Whether the element puts a pixel's worth on screen: it reaches at least a
// pixel out from its centre and, when its outline is drawn in part, that
// part is at least a pixel long.
bool coversAPixel(const ElementState& e);

} // namespace tovik
