/*
 * Works out shape points and outlines from plain coordinates, with no state kept between calls.
 */
#include "ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {
constexpr qreal kHeadSpreadRad = 28.0 * M_PI / 180.0;
}

QPointF snapTo45(QPointF start, QPointF end) {
    const QPointF d = end - start;
    if (d.isNull())
        return end;
    const qreal step = M_PI / 4.0;
    // Rounds the drag's angle to a whole number of 45° steps. A drag of (10, 8) lies at about
    // 38.7°, becomes 45°, and ends at (9, 9).
    const qreal angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    const QPointF dir(std::cos(angle), std::sin(angle));
    const qreal along = QPointF::dotProduct(d, dir);
    return start + dir * along;
}

QPointF squareCorner(QPointF start, QPointF end) {
    const QPointF d = end - start;
    // A drag of (10, -4) has a longer side of 10 and gives the corner (10, -10) from start.
    const qreal side = std::max(std::abs(d.x()), std::abs(d.y()));
    // A drag straight along an axis still makes its square toward +x or +y.
    const qreal sx = d.x() < 0 ? -1.0 : 1.0;
    const qreal sy = d.y() < 0 ? -1.0 : 1.0;
    return start + QPointF(sx * side, sy * side);
}

std::array<QPointF, 2> arrowHead(QPointF tail, QPointF tip, qreal width) {
    const QPointF d = tail - tip;
    const qreal length = std::hypot(d.x(), d.y());
    if (length <= 0.0)
        return {tip, tip};
    // Width 4 asks for 14 px, but a 20 px shaft allows only 10, so the head never outgrows a short
    // arrow.
    const qreal side = std::min(std::max(12.0, 3.5 * width), length / 2.0);
    const qreal back = std::atan2(d.y(), d.x());
    const auto arm = [&](qreal a) { return tip + QPointF(std::cos(a), std::sin(a)) * side; };
    return {arm(back - kHeadSpreadRad), arm(back + kHeadSpreadRad)};
}

QPolygonF ellipsePolygon(const QRectF& rect, int segments) {
    const QRectF r = rect.normalized();
    const QPointF c = r.center();
    const qreal rx = r.width() / 2.0;
    const qreal ry = r.height() / 2.0;
    QPolygonF polygon;
    polygon.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        // The last step, i equal to segments, is a full turn and closes the outline; segments must
        // be at least 1, as it divides here.
        const qreal a = 2.0 * M_PI * i / segments;
        polygon << c + QPointF(rx * std::cos(a), ry * std::sin(a));
    }
    return polygon;
}

} // namespace tovik
