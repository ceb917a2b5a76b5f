#pragma once
// Paints effect elements with QPainter: anti-aliased, butt caps, the stroke
// centred on the outline, the visible part of a dashed outline only.

#include "ElementState.h"

#include <span>

class QPainter;

namespace tovik {

void paintElement(QPainter& painter, const ElementState& element);

// Every visible element, in order.
void paintElements(QPainter& painter, std::span<const ElementState> elements);

} // namespace tovik
