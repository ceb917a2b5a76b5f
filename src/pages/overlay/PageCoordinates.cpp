#include "PageCoordinates.h"

#include "core/Conversions.h"

#include <cmath>

namespace tovik {

int roundHalfUp(double v) { return saturatingToInt32(std::floor(v + 0.5)); }

QPoint toPageCoordinates(double x, double y, QPoint innerPosition, double scaleFactor,
                         HostSystem system) {
    const double ix = innerPosition.x();
    const double iy = innerPosition.y();
    if (system == SystemType::MacOS)
        return QPoint(saturatingToInt32(x - roundHalfUp(ix / scaleFactor)),
                      saturatingToInt32(y - roundHalfUp(iy / scaleFactor)));
    return QPoint(roundHalfUp((x - ix) / scaleFactor), roundHalfUp((y - iy) / scaleFactor));
}

} // namespace tovik
