#include "KeycapPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace tovik {

namespace {

// The mouse's buttons end this far down its body; its wheel sits between them.
constexpr double kButtonsShare = 0.42;
constexpr double kWheelTopShare = 0.1;
constexpr double kWheelHeightShare = 0.2;
constexpr double kWheelWidthShare = 0.2;

void paintCap(QPainter& painter, const QRectF& rect, const QString& legend, const QColor& color) {
    // The border lies inside the cap's rectangle.
    const double inset = kCapBorderPx / 2;
    QColor face = color;
    face.setAlphaF(color.alphaF() * kCapFillShare);
    painter.setPen(QPen(color, kCapBorderPx));
    painter.setBrush(face);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), kCapCornerPx,
                            kCapCornerPx);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, legend);
}

void paintMouse(QPainter& painter, const QRectF& rect, MouseGlyph pressed, const QColor& color) {
    const double inset = kCapBorderPx / 2;
    const QRectF body = rect.adjusted(inset, inset, -inset, -inset);
    const double radius = body.width() / 2;
    QPainterPath outline;
    outline.addRoundedRect(body, radius, radius);

    const double buttonsBottom = body.top() + body.height() * kButtonsShare;
    const double middle = body.center().x();
    const QRectF wheel(middle - body.width() * kWheelWidthShare / 2,
                       body.top() + body.height() * kWheelTopShare, body.width() * kWheelWidthShare,
                       body.height() * kWheelHeightShare);

    if (pressed == MouseGlyph::Left || pressed == MouseGlyph::Right) {
        const double left = pressed == MouseGlyph::Left ? body.left() : middle;
        QPainterPath half;
        half.addRect(QRectF(left, body.top(), body.width() / 2, buttonsBottom - body.top()));
        painter.fillPath(outline.intersected(half), color);
    }

    painter.setPen(QPen(color, kCapBorderPx));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.drawLine(QPointF(body.left(), buttonsBottom), QPointF(body.right(), buttonsBottom));
    painter.drawLine(QPointF(middle, body.top()), QPointF(middle, wheel.top()));
    painter.drawLine(QPointF(middle, wheel.bottom()), QPointF(middle, buttonsBottom));
    if (pressed == MouseGlyph::Middle)
        painter.setBrush(color);
    painter.drawRoundedRect(wheel, wheel.width() / 2, wheel.width() / 2);
}

} // namespace

void paintKeycaps(QPainter& painter, const KeycapLayout& layout, QPointF origin,
                  const QFont& legendFont, const QColor& textColor) {
    painter.setFont(legendFont);
    for (const PlacedKeycap& placed : layout.caps) {
        const QRectF rect = placed.rect.translated(origin);
        if (placed.cap.mouse != MouseGlyph::None)
            paintMouse(painter, rect, placed.cap.mouse, textColor);
        else
            paintCap(painter, rect, placed.cap.legend, textColor);
    }
    painter.setPen(textColor);
    for (const PlacedCount& count : layout.counts)
        painter.drawText(count.rect.translated(origin), Qt::AlignCenter | Qt::TextDontClip,
                         count.text);
}

} // namespace tovik
