#include "PointerHighlightLayer.h"

#include "HighlightPainter.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace tovik {

PointerHighlightLayer::PointerHighlightLayer(QWidget* page) : QWidget(page) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    hide();
    if (page) {
        setGeometry(page->rect());
        page->installEventFilter(this);
    }
}

void PointerHighlightLayer::setLook(const HighlightLook& look) {
    if (look == m_look)
        return;
    m_look = look;
    showIfWanted();
    update();
}

void PointerHighlightLayer::setPointer(QPoint pagePos) {
    const std::optional<QPoint> next =
        rect().contains(pagePos) ? std::optional<QPoint>(pagePos) : std::nullopt;
    if (next == m_pointer)
        return;
    const std::optional<QPoint> before = std::exchange(m_pointer, next);
    if (isVisible())
        update(movedArea(m_look, before, m_pointer));
}

void PointerHighlightLayer::setSuppressed(bool suppressed) {
    m_suppressed = suppressed;
    showIfWanted();
}

void PointerHighlightLayer::showIfWanted() {
    setVisible(m_look.kind != PointerHighlight::Off && !m_suppressed);
}

void PointerHighlightLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    switch (m_look.kind) {
    case PointerHighlight::Off:
        return;
    case PointerHighlight::Halo:
        if (m_pointer)
            paintHalo(painter, m_look, *m_pointer);
        return;
    case PointerHighlight::Spotlight:
        paintVeil(painter, m_look, event->region(), m_pointer);
        return;
    }
}

bool PointerHighlightLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace tovik
