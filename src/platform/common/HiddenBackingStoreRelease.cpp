#include "HiddenBackingStoreRelease.h"

#include "platform/NativeWindow.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace tovik {

HiddenBackingStoreRelease::Release HiddenBackingStoreRelease::defaultRelease() {
    return native::releaseBackingStore;
}

HiddenBackingStoreRelease::HiddenBackingStoreRelease(QWidget* window, Release release)
    : QObject(window), m_window(window), m_release(std::move(release)) {
    window->installEventFilter(this);
}

bool HiddenBackingStoreRelease::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && m_release(m_window)) {
        m_released = true;
        ++m_releases;
    } else if (event->type() == QEvent::Show && m_released) {
        // Qt 6.4 paints a window whole when it is shown or restored; marking
        // it here keeps the window right on any road that would only put the
        // store's cleared pixels on screen.
        m_released = false;
        m_window->update();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovik
