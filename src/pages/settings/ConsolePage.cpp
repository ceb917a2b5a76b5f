#include "ConsolePage.h"

namespace tovik {

ConsolePage::ConsolePage(PageWindow& window, HostBus& bus)
    : Page(window, bus), m_view(std::make_unique<QWidget>()) {}

ConsolePage::~ConsolePage() = default;

} // namespace tovik
