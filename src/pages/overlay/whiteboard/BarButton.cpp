#include "BarButton.h"

#include <QPainter>

namespace tovik {

BarButton::BarButton(QSize size, Face face, QWidget* parent)
    : QAbstractButton(parent), m_size(size), m_face(std::move(face)) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void BarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (isChecked() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(boardStyle::kAccentSoft);
        painter.drawRoundedRect(face, 7, 7);
    } else if (m_hovered && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(boardStyle::kHover);
        painter.drawRoundedRect(face, 7, 7);
    }
    QColor colour = isChecked() ? boardStyle::kAccent : boardStyle::kInk;
    if (!isEnabled())
        colour.setAlphaF(0.3);
    m_face(painter, face, colour);
}

void BarButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BarButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tovik
