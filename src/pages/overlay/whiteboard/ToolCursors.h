#pragma once
// The pointer over the sheet for each tool.

#include "BoardControls.h"

#include <QCursor>
#include <QRgb>

namespace tovik {

// The eraser shows a ring its size, the laser its own dot in its colour, the
// text tool an I-beam; every other tool a cross.
QCursor toolCursor(Tool tool, qreal penPx, QRgb colour, qreal dpr);

} // namespace tovik
