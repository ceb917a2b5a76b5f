#pragma once
// The arithmetic of a still zoom: which part of the monitor's picture shows,
// magnified to fill the monitor, for a pointer position and a factor.
//
// The view keeps the picture's point under the pointer under the pointer, so
// that moving the pointer to an edge of the monitor brings that edge of the
// picture into view, and the picture's edge never comes inside the
// monitor's. All sizes and points are in the picture's pixels.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tovik {

struct ZoomFactors {
    // Wheel notches and Up/Down multiply or divide the factor by this.
    static constexpr double kStep = 1.25;
    static constexpr double kMin = 1.25;
    static constexpr double kMax = 8;
};

// The factor after `steps` steps up (down when negative), within
// [ZoomFactors::kMin, ZoomFactors::kMax].
double steppedZoomFactor(double factor, int steps);

// The part of a picture of `picture` size shown at `factor` (1 or more:
// the animations pass through factors below the stepped ones) with the
// pointer at `pointer`; a pointer outside the picture counts as at its edge.
QRectF zoomSource(QSizeF picture, QPointF pointer, double factor);

// Where a point of the picture shows on the monitor for that source.
QPointF zoomedPosition(const QRectF& source, QSizeF picture, QPointF point);

} // namespace tovik
