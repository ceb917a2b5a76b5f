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
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &IdleBackingStoreRelease::release);
    window->installEventFilter(this);
}

bool IdleBackingStoreRelease::eventFilter(QObject* watched, QEvent* event) {
    // A repaint reaches the window as an update request, or as a paint of
    // the window itself when it is first shown or exposed.
    if (watched == m_window &&
        (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint ||
         event->type() == QEvent::Show))
        m_quiet.start();
    return QObject::eventFilter(watched, event);
}

void IdleBackingStoreRelease::release() {
    if (m_window->isVisible() && m_release(m_window))
        ++m_releases;
}

} // namespace tovik
