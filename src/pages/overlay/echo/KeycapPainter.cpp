/*
 * Draws a finished KeycapLayout with QPainter. paintKeycaps() walks the caps, sending mouse
 * buttons to paintMouse() and giving other caps a frame image with the legend drawn over it, then
 * writes the counts. KeycapFrames makes a frame image through paintFrame() when no kept one
 * matches, so the caller has to pass the same KeycapFrames again for the images to be reused.
 */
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

// Few sizes come up (a letter's cap is square, a modifier's as wide as its
// word): beyond this many the shapes are made afresh.
constexpr qsizetype kMostFrames = 16;

void paintFrame(QPainter& painter, const QRectF& rect, const QColor& color) {
    // The border lies inside the cap's rectangle.
    const double inset = kCapBorderPx / 2;
    QColor face = color;
    // The share multiplies the colour's own alpha, so a half transparent text colour gives a face
    // of alpha 0.1.
    face.setAlphaF(color.alphaF() * kCapFillShare);
    painter.setPen(QPen(color, kCapBorderPx));
    painter.setBrush(face);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), kCapCornerPx,
                            kCapCornerPx);
}

void paintMouse(QPainter& painter, const QRectF& rect, MouseGlyph pressed, const QColor& color) {
    // A pen is centred on its path, so moving the path in by half the border width keeps the
    // stroke within rect.
    const double inset = kCapBorderPx / 2;
    const QRectF body = rect.adjusted(inset, inset, -inset, -inset);
    const double radius = body.width() / 2;
    QPainterPath outline;
    outline.addRoundedRect(body, radius, radius);

    // For a 25 by 40 rect at the origin the body is 23 by 38 from (1, 1): the buttons end at y
    // 16.96, and the wheel runs from y 4.8 to 12.4.
    const double buttonsBottom = body.top() + body.height() * kButtonsShare;
    const double middle = body.center().x();
    const QRectF wheel(middle - body.width() * kWheelWidthShare / 2,
                       body.top() + body.height() * kWheelTopShare, body.width() * kWheelWidthShare,
                       body.height() * kWheelHeightShare);

    // Filled before the outline is drawn, so that the lines stay on top; intersecting with the
    // outline cuts the rectangle to the rounded corner.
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
    // The brush is set only now, after the outline was drawn without one, so that it fills the
    // wheel and not the whole body.
    if (pressed == MouseGlyph::Middle)
        painter.setBrush(color);
    painter.drawRoundedRect(wheel, wheel.width() / 2, wheel.width() / 2);
}

} // namespace

const QImage& KeycapFrames::frame(const QSizeF& size, const QColor& color, qreal deviceScale) {
    for (const Frame& kept : m_frames) {
        if (kept.size == size && kept.color == color.rgba() && kept.deviceScale == deviceScale)
            return kept.image;
    }
    // Clearing or appending can invalidate references returned earlier, so a caller has to be done
    // with one image before asking for the next.
    if (m_frames.size() >= kMostFrames)
        m_frames.clear();
    QImage image((size * deviceScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that paintFrame() can work in layout pixels: at scale 2
    // a 40 by 40 cap fills 80 by 80 image pixels.
    image.setDevicePixelRatio(deviceScale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, QRectF(QPointF(0, 0), size), color);
    m_frames.append({size, color.rgba(), deviceScale, image});
    return m_frames.constLast().image;
}

void paintKeycaps(QPainter& painter, const KeycapLayout& layout, QPointF origin,
                  const QFont& legendFont, const QColor& textColor, KeycapFrames& frames) {
    // The layer's pixels per layout pixel: the bubble's scale and the screen's.
    const qreal deviceScale = painter.deviceTransform().m11();
    painter.setFont(legendFont);
    for (const PlacedKeycap& placed : layout.caps) {
        const QRectF rect = placed.rect.translated(origin);
        if (placed.cap.mouse != MouseGlyph::None) {
            paintMouse(painter, rect, placed.cap.mouse, textColor);
            continue;
        }
        painter.drawImage(rect, frames.frame(rect.size(), textColor, deviceScale));
        painter.setPen(textColor);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, placed.cap.legend);
    }
    painter.setPen(textColor);
    for (const PlacedCount& count : layout.counts)
        painter.drawText(count.rect.translated(origin), Qt::AlignCenter | Qt::TextDontClip,
                         count.text);
}

} // namespace tovik
