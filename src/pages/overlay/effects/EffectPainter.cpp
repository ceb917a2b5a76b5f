#include "EffectPainter.h"

#include "EffectGeometry.h"

#include <QPainter>
#include <QPen>

namespace tovik {

namespace {

QColor toColor(const Rgba& c) {
    QColor q(c.r, c.g, c.b);
    q.setAlphaF(float(c.a));
    return q;
}

QRectF circleRect(const ElementState& e) {
    return {e.centre - QPointF(e.radius, e.radius), QSizeF(2 * e.radius, 2 * e.radius)};
}

// The four corners clockwise from the top-left.
void squareCorners(const ElementState& e, QPointF (&corners)[4]) {
    for (int i = 0; i < 4; ++i)
        corners[i] = outlinePoint(e, i / 4.0);
}

// The outline from its start point over this fraction, clockwise.
void drawPartialOutline(QPainter& painter, const ElementState& e, double fraction) {
    if (e.shape == FigureShape::Circle) {
        // Qt's angles are sixteenths of a degree counter-clockwise; ours run clockwise.
        painter.drawArc(circleRect(e), qRound(-e.rotationDeg * 16.0),
                        qRound(-360.0 * 16.0 * fraction));
        return;
    }
    QPointF points[6];
    int n = 0;
    points[n++] = outlinePoint(e, 0.0);
    for (int corner = 1; corner < 4 && corner / 4.0 < fraction; ++corner)
        points[n++] = outlinePoint(e, corner / 4.0);
    points[n++] = outlinePoint(e, fraction);
    painter.drawPolyline(points, n);
}

void strokeOutline(QPainter& painter, const ElementState& e) {
    painter.setPen(
        QPen(toColor(e.stroke), e.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    if (e.dashFraction < 1.0) {
        drawPartialOutline(painter, e, e.dashFraction);
    } else if (e.shape == FigureShape::Circle) {
        painter.drawEllipse(circleRect(e));
    } else {
        // Closed, so that the start corner is mitred like the others.
        QPointF corners[4];
        squareCorners(e, corners);
        painter.drawPolygon(corners, 4);
    }
}

void fillFigure(QPainter& painter, const ElementState& e) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(toColor(e.fill));
    if (e.shape == FigureShape::Circle) {
        painter.drawEllipse(circleRect(e));
        return;
    }
    QPointF corners[4];
    squareCorners(e, corners);
    painter.drawPolygon(corners, 4);
}

} // namespace

void paintElement(QPainter& painter, const ElementState& e) {
    if (!e.visible)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * e.opacity);
    if (e.fill.a > 0.0)
        fillFigure(painter, e);
    // A zero-width QPen would draw a one-pixel line; zero width means no stroke.
    if (e.stroke.a > 0.0 && e.strokeWidth > 0.0 && e.dashFraction > 0.0)
        strokeOutline(painter, e);
    painter.restore();
}

void paintElements(QPainter& painter, std::span<const ElementState> elements) {
    for (const ElementState& e : elements)
        paintElement(painter, e);
}

} // namespace tovik
