#pragma once
// The symbols of the settings tabs, drawn with the painter in any colour and
// size: a mouse, a keyboard, a brush, a gear and an "i" in a circle.

#include <QColor>
#include <QRectF>

class QPainter;

namespace tovik {

enum class TabIcon { Mouse, Keyboard, Brush, Gear, Info };

// Paints `icon` into `box` (best square) in `colour`.
void paintTabIcon(QPainter& painter, TabIcon icon, const QRectF& box, const QColor& colour);

} // namespace tovik
