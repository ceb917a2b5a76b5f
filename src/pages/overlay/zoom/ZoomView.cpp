#include "ZoomView.h"

#include <algorithm>
#include <cmath>

namespace tovik {

double steppedZoomFactor(double factor, int steps) {
    const double next = factor * std::pow(ZoomFactors::kStep, steps);
    return std::clamp(next, ZoomFactors::kMin, ZoomFactors::kMax);
}

QRectF zoomSource(QSizeF picture, QPointF pointer, double factor) {
    factor = std::max(factor, 1.0);
    const QSizeF shown = picture / factor;
    // The pointer's share of the way across the picture is the source's
    // share of the way across the room it has to move in.
    const double x = std::clamp(pointer.x(), 0.0, picture.width());
    const double y = std::clamp(pointer.y(), 0.0, picture.height());
    return {QPointF(x * (1 - 1 / factor), y * (1 - 1 / factor)), shown};
}

QPointF zoomedPosition(const QRectF& source, QSizeF picture, QPointF point) {
    return {(point.x() - source.x()) * picture.width() / source.width(),
            (point.y() - source.y()) * picture.height() / source.height()};
}

} // namespace tovik
