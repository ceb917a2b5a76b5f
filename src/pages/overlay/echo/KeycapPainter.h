#pragma once
// Paints a KeycapLayout: each cap a rounded key in the text colour (its
// border solid, its face a faint fill) with the legend centred; a mouse
// button as a mouse outline with the pressed button filled; counts as text.

#include "KeycapLayout.h"

#include <QColor>
#include <QFont>
#include <QPointF>

class QPainter;

namespace tovik {

// origin is where the layout's top left goes; the painter's pen, brush and
// font are changed.
void paintKeycaps(QPainter& painter, const KeycapLayout& layout, QPointF origin,
                  const QFont& legendFont, const QColor& textColor);

} // namespace tovik
