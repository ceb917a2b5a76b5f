#include "IdleBackingStoreRelease.h"

#include "platform/NativeWindow.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace tovik {

IdleBackingStoreRelease::Release IdleBackingStoreRelease::defaultRelease() {
    return native::releaseClearBackingStore;
}

IdleBackingStoreRelease::IdleBackingStoreRelease(QWidget* window, Release release)
    : QObject(window), m_window(window), m_release(std::move(release)) {
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &IdleBackingStoreRelease::onQuietTimer);
    window->installEventFilter(this);
}

bool IdleBackingStoreRelease::eventFilter(QObject* watched, QEvent* event) {
    // A repaint reaches the window as an update request, or as a paint of
    // the window itself when it is first shown or exposed.
    if (watched == m_window &&
        (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint ||
         event->type() == QEvent::Show)) {
        m_sinceRepaint.start();
        if (!m_quiet.isActive())
            m_quiet.start(kQuietMs);
    }
    return QObject::eventFilter(watched, event);
}

void IdleBackingStoreRelease::onQuietTimer() {
    if (const qint64 quietMs = m_sinceRepaint.elapsed(); quietMs < kQuietMs) {
        m_quiet.start(int(kQuietMs - quietMs));
        return;
    }
    if (m_window->isVisible() && m_release(m_window))
        ++m_releases;
}

} // namespace tovik
