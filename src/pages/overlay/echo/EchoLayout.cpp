#include "EchoLayout.h"

#include <cmath>

namespace tovik {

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
    const QSizeF size(textSize.width() + 2 * kEchoPadHorizontalPx,
                      textSize.height() + 2 * kEchoPadVerticalPx);
    const double centreX = pageSize.width() / 2 - kEchoRowShiftPx;
    const double bottom = pageSize.height() - kEchoRowBottomPx;
    QRectF box(centreX - size.width() / 2, bottom - size.height(), size.width(), size.height());

    const auto finiteOr0 = [](double v) { return std::isfinite(v) ? v : 0.0; };
    box.translate(finiteOr0(offsetX) * kEchoEmPx, -finiteOr0(offsetY) * kEchoEmPx);
    return {box, effectiveEchoScale(scale)};
}

} // namespace tovik
