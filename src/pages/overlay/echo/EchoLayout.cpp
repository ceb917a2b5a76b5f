#include "EchoLayout.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

QSizeF paddedSize(const QSizeF& textSize) {
    return {textSize.width() + 2 * kEchoPadHorizontalPx,
            textSize.height() + 2 * kEchoPadVerticalPx};
}

// `box` moved so that what it draws at `scale` lies on the page.
QRectF keptInside(const QSizeF& pageSize, QRectF box, double scale) {
    const QRectF drawn = BubblePlacement{box, scale}.drawnRect();
    const auto into = [](double start, double length, double room) {
        return std::max(0.0, std::min(start, room - length)) - start;
    };
    box.translate(into(drawn.left(), drawn.width(), pageSize.width()),
                  into(drawn.top(), drawn.height(), pageSize.height()));
    return box;
}

// The drawn bubble beside the pointer, on the side where it fits; the box
// is that rectangle's centre at the unscaled size.
QRectF besidePointer(const QSizeF& pageSize, const QSizeF& size, double scale, QPointF pointer) {
    const QSizeF drawn = size * scale;
    double left = pointer.x() + kEchoPointerGapPx;
    if (left + drawn.width() > pageSize.width())
        left = pointer.x() - kEchoPointerGapPx - drawn.width();
    double top = pointer.y() + kEchoPointerGapPx;
    if (top + drawn.height() > pageSize.height())
        top = pointer.y() - kEchoPointerGapPx - drawn.height();
    // Unscaled about the same centre; at scale 1 the very same whole pixels.
    const QPointF margin((drawn.width() - size.width()) / 2, (drawn.height() - size.height()) / 2);
    return {QPointF(left, top) + margin, size};
}

} // namespace

QRectF BubblePlacement::drawnRect() const {
    const QPointF c = box.center();
    const QSizeF size(box.width() * scale, box.height() * scale);
    return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height())
        .normalized();
}

double effectiveEchoScale(double scale) {
    return scale == 0 || !std::isfinite(scale) ? 1.0 : scale;
}

BubblePlacement placeEchoBubble(const QSizeF& pageSize, const QSizeF& textSize, double offsetX,
                                double offsetY, double scale) {
    const QSizeF size = paddedSize(textSize);
    const double centreX = pageSize.width() / 2 - kEchoRowShiftPx;
    const double bottom = pageSize.height() - kEchoRowBottomPx;
    QRectF box(centreX - size.width() / 2, bottom - size.height(), size.width(), size.height());

    const auto finiteOr0 = [](double v) { return std::isfinite(v) ? v : 0.0; };
    box.translate(finiteOr0(offsetX) * kEchoEmPx, -finiteOr0(offsetY) * kEchoEmPx);
    return {box, effectiveEchoScale(scale)};
}

BubblePlacement placeEchoBubble(const QSizeF& pageSize, const QSizeF& textSize,
                                const EchoAnchor& anchor, double offsetX, double offsetY,
                                double scale) {
    const BubblePlacement bottom = placeEchoBubble(pageSize, textSize, offsetX, offsetY, scale);
    switch (anchor.position) {
    case EchoPosition::Bottom:
        break;
    case EchoPosition::Top: {
        // Turned over: as far below the top as the bottom row is above the bottom.
        const double bottomRowTop = pageSize.height() - kEchoRowBottomPx - bottom.box.height();
        const QRectF box = bottom.box.translated(0, kEchoRowBottomPx - bottomRowTop);
        return {keptInside(pageSize, box, bottom.scale), bottom.scale};
    }
    case EchoPosition::Pointer:
        if (!anchor.pointer)
            break;
        return {
            keptInside(pageSize,
                       besidePointer(pageSize, paddedSize(textSize), bottom.scale, *anchor.pointer),
                       bottom.scale),
            bottom.scale};
    }
    return bottom;
}

} // namespace tovik
