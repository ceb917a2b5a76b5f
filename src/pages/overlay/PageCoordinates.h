#pragma once
// From the host's desktop position of a click to this page's own coordinates.

#include "core/SystemType.h"

#include <QPoint>

namespace tovik {

// R(v) = floor(v + 0.5): halves round up, R(2.5) = 3, R(-2.5) = -2.
int roundHalfUp(double v);

// On macOS the position is in logical points of the desktop,
//   X = x - R(ix / f), Y = y - R(iy / f).
// On any other system the position is in physical pixels,
//   X = R((x - ix) / f), Y = R((y - iy) / f).
// (ix, iy) is the window's inner position in physical pixels, f its scale factor.
QPoint toPageCoordinates(double x, double y, QPoint innerPosition, double scaleFactor,
                         HostSystem system);

} // namespace tovik
