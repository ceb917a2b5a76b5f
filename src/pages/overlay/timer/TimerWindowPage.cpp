#include "TimerWindowPage.h"

#include "BreakTimerView.h"

#include "core/PageWindow.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

namespace tovik {

TimerWindowPage::TimerWindowPage(PageWindow& window, HostBus& bus)
    : Page(window, bus), m_view(std::make_unique<BreakTimerView>()) {
    m_view->setFollower();
    bus.listenOnWindow(window.label(), events::breakTimerState, this,
                       [this](const BreakTimerState& state) { m_view->follow(state); });
    connect(m_view.get(), &BreakTimerView::steerAsked, this, [&bus](const QString& key) {
        bus.emitEvent(EventTarget::all(), events::steerBreakTimer, BreakTimerSteer{key});
    });
}

TimerWindowPage::~TimerWindowPage() = default;

QWidget* TimerWindowPage::view() { return m_view.get(); }

} // namespace tovik
