#include "PageClicks.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tovik {

PageClicks::PageClicks(QWidget* page) : QObject(page), m_page(page) {}

void PageClicks::watch(QWindow* window) {
    if (!window || window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_window->installEventFilter(this);
}

void PageClicks::setListening(bool on) {
    m_listening = on;
    m_press.reset();
}

bool PageClicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || !m_listening)
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the main button clicks; the others leave a pending press alone.
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // The window's coordinates are those of the page's top-level widget.
    const QPointF at = m_page->mapFrom(m_page->window(), mouse->position());
    if (type != QEvent::MouseButtonRelease) {
        m_press = at; // a double click's second press clicks again
    } else if (m_press) {
        const QPointF press = *m_press;
        m_press.reset();
        emit clicked(press, at);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovik
