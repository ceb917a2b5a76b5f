#pragma once
// The page of the Timer window: an ordinary window, which screen-sharing
// tools can pick, showing the break timer of whichever board runs one, as
// the boards report it. The timer's keys typed into it steer the boards'
// running timers.

#include "core/Page.h"

#include <memory>

namespace tovik {

class BreakTimerView;

class TimerWindowPage : public Page {
    Q_OBJECT
public:
    TimerWindowPage(PageWindow& window, HostBus& bus);
    ~TimerWindowPage() override;

    QWidget* view() override;
    const BreakTimerView& clock() const { return *m_view; }

private:
    std::unique_ptr<BreakTimerView> m_view;
};

} // namespace tovik
