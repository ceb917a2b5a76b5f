#include "ToggleSwitch.h"

#include "ConsoleStyle.h"

#include <QPainter>

namespace tovik {

namespace {
constexpr QSize kSize(58, 38);
constexpr qreal kTrackWidth = 34;
constexpr qreal kTrackHeight = 14;
constexpr qreal kThumb = 20;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kSize);
}

QSize ToggleSwitch::sizeHint() const { return kSize; }

bool ToggleSwitch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPointF centre = QRectF(rect()).center();
    const QRectF track(centre.x() - kTrackWidth / 2, centre.y() - kTrackHeight / 2, kTrackWidth,
                       kTrackHeight);
    const bool on = isChecked();
    QColor trackColour = on ? consoleStyle::kPrimary : consoleStyle::kSwitchTrackOff;
    trackColour.setAlphaF(trackColour.alphaF() * (on ? 0.5 : 1.0) * (isEnabled() ? 1.0 : 0.4));
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);

    if (hasFocus()) {
        QColor halo = on ? consoleStyle::kPrimary : QColor(0, 0, 0);
        halo.setAlphaF(0.12);
        painter.setBrush(halo);
        const qreal x = on ? track.right() - kThumb / 2 : track.left() + kThumb / 2;
        painter.drawEllipse(QPointF(x, centre.y()), kThumb, kThumb);
    }

    const qreal thumbX = on ? track.right() - kThumb : track.left();
    const QRectF thumb(thumbX, centre.y() - kThumb / 2, kThumb, kThumb);
    painter.setBrush(QColor(0, 0, 0, 0x30));
    painter.drawEllipse(thumb.translated(0, 1));
    QColor thumbColour = on ? consoleStyle::kPrimary : consoleStyle::kSwitchThumbOff;
    if (!isEnabled())
        thumbColour = on ? QColor(0xa7, 0xca, 0xed) : QColor(0xf5, 0xf5, 0xf5);
    painter.setBrush(thumbColour);
    painter.drawEllipse(thumb);
}

} // namespace tovik
