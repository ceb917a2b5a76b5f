#include "WindowMinimumSize.h"

#include <QEvent>
#include <QWidget>

namespace tovik {

WindowMinimumSize::WindowMinimumSize(QWidget* view, QSize minimum)
    : QObject(view), m_view(view), m_minimum(minimum) {
    view->installEventFilter(this);
    apply();
}

bool WindowMinimumSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        apply();
    return QObject::eventFilter(watched, event);
}

void WindowMinimumSize::apply() {
    QWidget* window = m_view->window();
    if (window != m_view && window->minimumSize() != m_minimum)
        window->setMinimumSize(m_minimum);
}

} // namespace tovik
