#include "BoardOverlay.h"

#include "BarButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tovik {

namespace {
constexpr int kCardRadius = 14;
constexpr int kMarginPx = 20; // the least room kept between card and board edge
} // namespace

BoardOverlay::BoardOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    hide();
}

void BoardOverlay::open() {
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    relayout();
    raise();
}

QRect BoardOverlay::cardRect() const {
    QSize size = cardSize();
    size = size.boundedTo(rect().size() - QSize(2 * kMarginPx, 2 * kMarginPx)).expandedTo({1, 1});
    QRect card(QPoint(), size);
    card.moveCenter(rect().center());
    return card;
}

void BoardOverlay::relayout() {
    // A closed card is laid out when it opens: every board has its cards,
    // whose texts would otherwise be measured at each start and language.
    if (isHidden())
        return;
    layoutCard(cardRect());
    update();
}

void BoardOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void BoardOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A light scrim: the desktop stays readable, the card stands out.
    painter.fillRect(rect(), QColor(0, 0, 0, 0x30));
    const QRectF card = cardRect();
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 10; ++i) {
        painter.setPen(QPen(QColor(0, 0, 0, 26 - 2 * i), 1.0));
        painter.drawRoundedRect(card.adjusted(-i + 0.5, -i + 3.5, i - 0.5, i + 2.5),
                                kCardRadius + i, kCardRadius + i);
    }
    painter.setPen(QPen(boardStyle::kBorder, 1.0));
    painter.setBrush(QColor(0xff, 0xff, 0xff));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    paintCard(painter, cardRect());
}

void BoardOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void BoardOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && !cardRect().contains(event->position().toPoint()))
        emit dismissed();
}

void BoardOverlay::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

CardButton::CardButton(Style style, QWidget* parent) : QAbstractButton(parent), m_style(style) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void CardButton::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void CardButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void CardButton::setLabel(const QString& label, const QString& keyHint, const QFont& font) {
    setText(label);
    m_keyHint = keyHint;
    setFont(font);
    resize(sizeHint());
    update();
}

QSize CardButton::sizeHint() const {
    if (m_style == Style::Close)
        return {28, 28};
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(text()) + 32;
    if (!m_keyHint.isEmpty()) {
        QFont small = font();
        small.setPixelSize(std::max(9, font().pixelSize() - 2));
        width += QFontMetrics(small).horizontalAdvance(m_keyHint) + 16;
    }
    return {std::max(width, 88), 36};
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_style == Style::Close) {
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(boardStyle::kHover);
            painter.drawRoundedRect(face, 7, 7);
        }
        painter.setPen(QPen(boardStyle::kMuted, 1.7, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = face.center();
        painter.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
        painter.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
        return;
    }
    const bool danger = m_style == Style::Danger;
    QColor fill = danger ? QColor(0xd9, 0x2d, 0x2d) : QColor(0xef, 0xf1, 0xf4);
    if (isDown())
        fill = fill.darker(112);
    else if (underMouse())
        fill = fill.darker(105);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(face, 8, 8);

    const QColor ink = danger ? QColor(Qt::white) : boardStyle::kInk;
    const QFontMetrics fm(font());
    QFont small = font();
    small.setPixelSize(std::max(9, font().pixelSize() - 2));
    small.setWeight(QFont::Normal);
    const int hintWidth =
        m_keyHint.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(m_keyHint) + 8;
    const int contentWidth = fm.horizontalAdvance(text()) + hintWidth;
    QRectF content(0, 0, contentWidth, face.height());
    content.moveCenter(face.center());
    painter.setPen(ink);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!m_keyHint.isEmpty()) {
        QColor hint = ink;
        hint.setAlphaF(0.7);
        painter.setPen(hint);
        painter.setFont(small);
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, m_keyHint);
    }
}

} // namespace tovik
