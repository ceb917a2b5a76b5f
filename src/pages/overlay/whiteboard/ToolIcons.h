#pragma once
// The tool bar's line icons, drawn as vectors so they stay sharp at any scale.

#include "BoardControls.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tovik {

// Paints the icon centred in rect (drawn on a 24-unit grid scaled to fit).
void paintToolIcon(QPainter& painter, const QRectF& rect, Tool tool, const QColor& colour);
void paintActionIcon(QPainter& painter, const QRectF& rect, BoardAction action,
                     const QColor& colour);

// A clear square pixmap of `side` logical pixels at this pixel ratio, for a
// pointer drawn by hand.
QPixmap clearCursorPixmap(int side, qreal dpr);

} // namespace tovik
