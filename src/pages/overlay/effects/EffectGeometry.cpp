#include "EffectGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovik {

namespace {

double radians(double deg) {
    return deg * std::numbers::pi / 180.0;
}

// Turns a vector clockwise on screen (y points down).
QPointF turned(QPointF v, double deg) {
    const double c = std::cos(radians(deg));
    const double s = std::sin(radians(deg));
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

} // namespace

double outlineLength(const ElementState& e) {
    return e.shape == FigureShape::Square ? 8.0 * e.radius : 2.0 * std::numbers::pi * e.radius;
}

QPointF outlinePoint(const ElementState& e, double fraction) {
    const double r = e.radius;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (e.shape == FigureShape::Circle) {
        const double angle = radians(e.rotationDeg + fraction * 360.0);
        return e.centre + QPointF(std::cos(angle), std::sin(angle)) * r;
    }
    // Corners clockwise from the top-left; each edge is a quarter of the outline.
    static constexpr QPointF corners[5] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    const double along = fraction * 4.0;
    const int edge = std::min(3, int(along));
    const double t = along - edge;
    const QPointF p = corners[edge] + (corners[edge + 1] - corners[edge]) * t;
    return e.centre + turned(p * r, e.rotationDeg);
}

QRectF elementBounds(const ElementState& e) {
    if (!e.visible)
        return {};
    const double reach = e.radius + e.strokeWidth / 2.0;
    double half = reach;
    if (e.shape == FigureShape::Square) {
        // A turned square reaches further along the axes.
        const double a = radians(e.rotationDeg);
        half = reach * (std::abs(std::cos(a)) + std::abs(std::sin(a)));
    }
    return {e.centre - QPointF(half, half), QSizeF(2 * half, 2 * half)};
}

QRectF effectBounds(std::span<const ElementState> elements) {
    QRectF all;
    for (const ElementState& e : elements)
        all |= elementBounds(e);
    return all;
}

bool coversAPixel(const ElementState& e) {
    if (!e.visible || e.radius + e.strokeWidth / 2.0 < 1.0)
        return false;
    const bool partOfOutline = e.fill.a <= 0.0 && e.dashFraction < 1.0;
    return !partOfOutline || e.dashFraction * outlineLength(e) >= 1.0;
}

} // namespace tovik
