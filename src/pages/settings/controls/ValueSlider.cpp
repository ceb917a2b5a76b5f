#include "ValueSlider.h"

#include "ConsoleStyle.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

constexpr qreal kThumb = 20;
constexpr qreal kTrackHeight = 4;
constexpr int kHeight = 28;

// Decimal places of a step such as 0.1 (1) or 5 (0).
int decimalsOf(double step) {
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10, decimals) -
                                    std::round(step * std::pow(10, decimals))) > 1e-9)
        ++decimals;
    return decimals;
}

bool isStepKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

ValueSlider::ValueSlider(double min, double max, double step, QWidget* parent)
    : QWidget(parent), m_min(min), m_max(std::max(min, max)), m_step(step > 0 ? step : 1),
      m_decimals(decimalsOf(m_step)), m_value(min) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Moves with no button held, too: they tell a drag whose release was lost.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ValueSlider::~ValueSlider() { delete m_bubble; }

QSize ValueSlider::sizeHint() const { return {150, kHeight}; }
QSize ValueSlider::minimumSizeHint() const { return {60, kHeight}; }

double ValueSlider::snapped(double value) const {
    const double clamped = std::clamp(value, m_min, m_max);
    const double steps = std::round((clamped - m_min) / m_step);
    const double scale = std::pow(10, m_decimals);
    const double onStep = std::round((m_min + steps * m_step) * scale) / scale;
    return std::clamp(onStep, m_min, m_max);
}

void ValueSlider::setValue(double value) {
    m_value = snapped(value);
    update();
    updateBubble();
}

QString ValueSlider::valueText() const { return QString::number(m_value, 'g', 12); }

bool ValueSlider::isBubbleShown() const { return m_bubble && m_bubble->isVisible(); }

QRectF ValueSlider::track() const {
    const qreal y = height() / 2.0 - kTrackHeight / 2;
    return {kThumb / 2, y, std::max<qreal>(1, width() - kThumb), kTrackHeight};
}

qreal ValueSlider::thumbX() const {
    const QRectF t = track();
    const double span = m_max - m_min;
    const double fraction = span > 0 ? (m_value - m_min) / span : 0;
    return t.left() + fraction * t.width();
}

double ValueSlider::valueAt(qreal x) const {
    const QRectF t = track();
    const double fraction = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
    return snapped(m_min + fraction * (m_max - m_min));
}

void ValueSlider::setFromUser(double value) {
    const double next = snapped(value);
    if (next == m_value)
        return;
    m_value = next;
    update();
    updateBubble();
    emit valueChanged(m_value);
}

void ValueSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor colour = consoleStyle::kPrimary;
    if (!isEnabled())
        colour = QColor(0xbd, 0xbd, 0xbd);

    const QRectF t = track();
    QColor rail = colour;
    rail.setAlphaF(0.38);
    painter.setBrush(rail);
    painter.drawRoundedRect(t, kTrackHeight / 2, kTrackHeight / 2);
    const qreal x = thumbX();
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(t.left(), t.top(), x - t.left(), t.height()), kTrackHeight / 2,
                            kTrackHeight / 2);

    const QPointF centre(x, t.center().y());
    if ((m_hovered || m_dragging || hasFocus()) && isEnabled()) {
        QColor halo = colour;
        halo.setAlphaF(m_dragging ? 0.24 : 0.16);
        painter.setBrush(halo);
        painter.drawEllipse(centre, kThumb / 2 + 5, kThumb / 2 + 5);
    }
    painter.setBrush(colour);
    painter.drawEllipse(centre, kThumb / 2, kThumb / 2);
}

void ValueSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    setFromUser(valueAt(event->position().x()));
    update();
    updateBubble();
}

void ValueSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    // The release went elsewhere (another client took the pointer).
    if (!(event->buttons() & Qt::LeftButton)) {
        finishChange();
        return;
    }
    setFromUser(valueAt(event->position().x()));
}

void ValueSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) {
        event->ignore();
        return;
    }
    setFromUser(valueAt(event->position().x()));
    finishChange();
}

void ValueSlider::finishChange() {
    if (!m_dragging && !m_keyStepping)
        return;
    m_dragging = false;
    m_keyStepping = false;
    update();
    updateBubble();
    emit released(m_value);
}

void ValueSlider::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && (m_dragging || m_keyStepping)) {
        finishChange();
        return;
    }
    if (!isStepKey(key)) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_keyStepping = true;
    if (key == Qt::Key_Home)
        setFromUser(m_min);
    else if (key == Qt::Key_End)
        setFromUser(m_max);
    else if (key == Qt::Key_Left || key == Qt::Key_Down)
        setFromUser(m_value - m_step);
    else
        setFromUser(m_value + m_step);
}

void ValueSlider::keyReleaseEvent(QKeyEvent* event) {
    if (!isStepKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        m_keyStepping = false;
        emit released(m_value);
    }
}

void ValueSlider::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    updateBubble();
    QWidget::enterEvent(event);
}

void ValueSlider::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    updateBubble();
    QWidget::leaveEvent(event);
}

void ValueSlider::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        finishChange();
    QWidget::focusOutEvent(event);
}

void ValueSlider::changeEvent(QEvent* event) {
    if ((event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
        (event->type() == QEvent::EnabledChange && !isEnabled()))
        finishChange();
    QWidget::changeEvent(event);
}

void ValueSlider::hideEvent(QHideEvent* event) {
    m_hovered = false;
    finishChange();
    updateBubble();
    QWidget::hideEvent(event);
}

void ValueSlider::moveEvent(QMoveEvent* event) {
    updateBubble();
    QWidget::moveEvent(event);
}

// A scrolling panel moves an ancestor: the slider gets no move event of its
// own, and no leave until the pointer moves.
bool ValueSlider::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bubble && isBubbleShown() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followAncestorMove();
    return QWidget::eventFilter(watched, event);
}

void ValueSlider::followAncestorMove() {
    if (!m_dragging)
        m_hovered = rect().contains(mapFromGlobal(QCursor::pos()));
    updateBubble();
}

// The bubble is a child of the top-level window, so it may stand above the
// slider's own rows and outside a scrolling panel's clip.
void ValueSlider::updateBubble() {
    // Scrolled out of its panel's view, the slider has no visible pixel.
    const bool shown =
        (m_hovered || m_dragging) && isEnabled() && isVisible() && !visibleRegion().isEmpty();
    if (!shown) {
        if (m_bubble)
            m_bubble->hide();
        return;
    }
    QWidget* top = window();
    if (top == this)
        return;
    if (!m_bubble || m_bubble->parentWidget() != top) {
        delete m_bubble;
        m_bubble = new QLabel(top);
        m_bubble->setObjectName(QStringLiteral("valueSliderBubble"));
        m_bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_bubble->setAlignment(Qt::AlignCenter);
        m_bubble->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white;"
                                               " border-radius: 4px; padding: 2px 8px; }")
                                    .arg(consoleStyle::kBubble.name()));
        QFont font = m_bubble->font();
        font.setPixelSize(12);
        font.setWeight(QFont::Medium);
        m_bubble->setFont(font);
    }
    m_bubble->setText(valueText());
    m_bubble->adjustSize();
    const QPoint anchor = mapTo(top, QPoint(qRound(thumbX()), qRound(track().top())));
    m_bubble->move(anchor.x() - m_bubble->width() / 2, anchor.y() - kThumb / 2 - 6 -
                                                           m_bubble->height());
    m_bubble->show();
    m_bubble->raise();
    for (QWidget* ancestor = parentWidget(); ancestor && ancestor != top;
         ancestor = ancestor->parentWidget())
        ancestor->installEventFilter(this);
}

} // namespace tovik
