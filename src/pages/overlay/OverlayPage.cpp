#include "OverlayPage.h"

#include "platform/PageWindow.h"

namespace tovik {

OverlayPage::OverlayPage(PageWindow& window, HostBus& bus)
    : Page(window, bus), m_view(std::make_unique<QWidget>()) {
    // The page draws only its own marks; everywhere else the desktop shows.
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setAttribute(Qt::WA_NoSystemBackground);

    // A board starts click-through: it never takes focus or a click.
    (void)window.setFocusable(false);
    (void)window.setIgnoreCursorEvents(m_clickThrough);
}

OverlayPage::~OverlayPage() = default;

} // namespace tovik
