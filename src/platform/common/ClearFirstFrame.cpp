#include "ClearFirstFrame.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tovik {

ClearFirstFrame::ClearFirstFrame(QWidget* window, Blank blank)
    : QObject(window), m_window(window), m_blank(std::move(blank)) {
    window->installEventFilter(this);
    window->windowHandle()->installEventFilter(this);
}

void ClearFirstFrame::shown() {
    if (!std::exchange(m_firstShow, false) || !m_blank())
        return;
    // Qt marks a window it shows to be painted whole, and drops the marks of
    // a hidden window when asked to repaint it.
    m_window->setAttribute(Qt::WA_WState_Visible, false);
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
    m_window->setAttribute(Qt::WA_WState_Visible, true);
}

void ClearFirstFrame::holdShowRepaints() {
    // Showing a widget posts it a repaint of its whole area; the window's
    // children were shown before the window hears of its own show.
    m_held.append(m_window);
    for (QWidget* child : m_window->findChildren<QWidget*>()) {
        if (child->isVisible()) {
            child->installEventFilter(this);
            m_held.append(child);
        }
    }
}

void ClearFirstFrame::releaseShowRepaints() {
    for (const QPointer<QWidget>& widget : std::as_const(m_held)) {
        if (widget && widget != m_window)
            widget->removeEventFilter(this);
    }
    m_held.clear();
}

bool ClearFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateLater) {
        const auto held = std::find(m_held.begin(), m_held.end(), watched);
        if (held == m_held.end())
            return QObject::eventFilter(watched, event);
        // Taken once; a widget shown again later is painted as usual.
        if (watched != m_window)
            watched->removeEventFilter(this);
        m_held.erase(held);
        return true;
    }
    if (watched == m_window) {
        if (event->type() == QEvent::Show && m_firstShow)
            holdShowRepaints();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Expose && m_window->windowHandle()->isExposed())
        return onExpose(watched, event);
    return QObject::eventFilter(watched, event);
}

bool ClearFirstFrame::onExpose(QObject* native, QEvent* event) {
    if (!m_blank()) {
        // What the store lacks, or what the first show's repaints were to
        // paint, is painted whole.
        if (m_storePartial || !m_held.isEmpty())
            m_window->update();
        releaseShowRepaints();
        return false;
    }
    ++m_clearExposures;
    m_storePartial = true;
    // Qt marks the window mapped and, its updates off for the moment,
    // neither paints nor sends anything: the server shows its background.
    m_window->setAttribute(Qt::WA_UpdatesDisabled, true);
    native->event(event);
    m_window->setAttribute(Qt::WA_UpdatesDisabled, false);
    // A store of the window's size, so that the first marks painted later
    // are painted alone rather than with the whole window around them.
    if (QBackingStore* store = m_window->backingStore(); store && store->size() != m_window->size())
        store->resize(m_window->size());
    // What the page asked to have painted meanwhile.
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    return true;
}

} // namespace tovik
