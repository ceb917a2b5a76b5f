#include "TabIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovik {

namespace {

// Every symbol is drawn on a 24 × 24 grid.
void paintMouse(QPainter& p) {
    p.drawRoundedRect(QRectF(6, 2.5, 12, 19), 6, 6);
    p.drawLine(QPointF(12, 2.5), QPointF(12, 10));
    p.drawLine(QPointF(6, 10), QPointF(18, 10));
}

void paintKeyboard(QPainter& p) {
    p.drawRoundedRect(QRectF(2, 5.5, 20, 13), 2, 2);
    const QPen outline = p.pen();
    p.setPen(Qt::NoPen);
    p.setBrush(outline.color());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(4.5 + col * 3.2, 8 + row * 3, 2, 2));
    p.drawRect(QRectF(7.5, 14, 9, 1.8));
    p.setBrush(Qt::NoBrush);
    p.setPen(outline);
}

void paintBrush(QPainter& p) {
    // A handle leaning to the top right, a ferrule and a curved tip.
    QPainterPath handle;
    handle.moveTo(20.5, 2.5);
    handle.lineTo(22, 4);
    handle.lineTo(12.5, 14.5);
    handle.lineTo(10, 12);
    handle.closeSubpath();
    p.drawPath(handle);
    QPainterPath tip;
    tip.moveTo(9.2, 13);
    tip.cubicTo(6.5, 12.5, 4.5, 14.5, 4.5, 17);
    tip.cubicTo(4.5, 19, 3.5, 20.5, 2, 21);
    tip.cubicTo(6, 22, 11.5, 20.5, 11.8, 15.6);
    tip.closeSubpath();
    const QPen outline = p.pen();
    p.setBrush(outline.color());
    p.drawPath(tip);
    p.setBrush(Qt::NoBrush);
}

void paintGear(QPainter& p) {
    QPainterPath gear;
    const QPointF centre(12, 12);
    constexpr int kTeeth = 8;
    constexpr double kOuter = 10, kInner = 7.6;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: up, across the top, down, across the root.
        const double angle = (i / 4 + ((i % 4) * 0.25 - 0.08)) * 2 * std::numbers::pi / kTeeth;
        const double radius = (i % 4 == 1 || i % 4 == 2) ? kOuter : kInner;
        const QPointF point(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    p.drawPath(gear);
    p.drawEllipse(centre, 3.2, 3.2);
}

void paintInfo(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    const QPen outline = p.pen();
    p.setPen(Qt::NoPen);
    p.setBrush(outline.color());
    p.drawEllipse(QPointF(12, 7.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(10.9, 10.2, 2.2, 7.6), 0.8, 0.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline);
}

} // namespace

void paintTabIcon(QPainter& painter, TabIcon icon, const QRectF& box, const QColor& colour) {
    const qreal side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    QPen pen(colour, 1.8);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case TabIcon::Mouse:
        paintMouse(painter);
        break;
    case TabIcon::Keyboard:
        paintKeyboard(painter);
        break;
    case TabIcon::Brush:
        paintBrush(painter);
        break;
    case TabIcon::Gear:
        paintGear(painter);
        break;
    case TabIcon::Info:
        paintInfo(painter);
        break;
    }
    painter.restore();
}

} // namespace tovik
