#include "PageGuards.h"

#include <QApplication>
#include <QWidget>

namespace tovik {

PageGuards::PageGuards(QWidget* page) : QObject(page), m_page(page) {
    qApp->installEventFilter(this);
}

PageGuards::~PageGuards() { qApp->removeEventFilter(this); }

bool PageGuards::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu || !m_page || !watched->isWidgetType())
        return false;
    // Up the parent chain across windows, so a drop-down's list counts too.
    for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget())
        if (w == m_page)
            return true;
    return false;
}

} // namespace tovik
