#include "EchoBubble.h"

#include "pages/shared/EchoFonts.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovik {

namespace {

constexpr int kFadeMs = 500;

} // namespace

EchoBubble::EchoBubble(QWidget* page)
    : QWidget(page), m_font(echoFont()), m_colors(resolveEchoColors({}, {})),
      m_fade(new QVariantAnimation(this)) {
    Q_ASSERT(page);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);

    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toReal();
        update(dirtyRect());
    });

    page->installEventFilter(this);
    setGeometry(page->rect());
    relayout();
    raise();
    show();
}

bool EchoBubble::isFading() const {
    return m_fade->state() == QAbstractAnimation::Running;
}

void EchoBubble::setState(const EchoState& state) {
    const QString text = echoText(state);
    if (text == m_text && state.offsetX == m_offsetX && state.offsetY == m_offsetY &&
        state.scale == m_scale)
        return;
    const QRect before = dirtyRect();
    m_text = text;
    m_offsetX = state.offsetX;
    m_offsetY = state.offsetY;
    m_scale = state.scale;
    relayout();
    if (m_opacity > 0) {
        update(before);
        update(dirtyRect());
    }
    fadeTo(m_text.isEmpty() ? 0.0 : 1.0);
}

void EchoBubble::setColors(const EchoColors& colors) {
    if (colors.text == m_colors.text && colors.background == m_colors.background)
        return;
    m_colors = colors;
    if (m_opacity > 0)
        update(dirtyRect());
}

void EchoBubble::fadeTo(qreal opacity) {
    if (opacity == m_targetOpacity)
        return;
    m_targetOpacity = opacity;
    // A change of direction starts from wherever the running fade has got to.
    m_fade->stop();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void EchoBubble::relayout() {
    QSizeF textSize(0, 0); // an empty text line takes no room; the padding stays
    if (!m_text.isEmpty()) {
        const QFontMetricsF metrics(m_font);
        textSize = QSizeF(metrics.horizontalAdvance(m_text), metrics.height());
    }
    m_placement = placeEchoBubble(size(), textSize, m_offsetX, m_offsetY, m_scale);
}

QRect EchoBubble::dirtyRect() const {
    // A pixel of slack for antialiased edges.
    return m_placement.drawnRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

void EchoBubble::paintEvent(QPaintEvent*) {
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);

    const QRectF box = m_placement.box;
    const QPointF centre = box.center();
    painter.translate(centre);
    painter.scale(m_placement.scale, m_placement.scale);
    painter.translate(-centre);

    QPainterPath shape;
    shape.addRoundedRect(box, kEchoCornerRadiusPx, kEchoCornerRadiusPx);
    painter.fillPath(shape, m_colors.background);

    if (!m_text.isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(m_colors.text);
        const QRectF textBox = box.adjusted(kEchoPadHorizontalPx, kEchoPadVerticalPx,
                                            -kEchoPadHorizontalPx, -kEchoPadVerticalPx);
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextDontClip, m_text);
    }
}

void EchoBubble::resizeEvent(QResizeEvent*) {
    relayout();
}

bool EchoBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child != this && child->isWidgetType())
                raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovik
