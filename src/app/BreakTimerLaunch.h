#pragma once
// "start_break_timer": shows the break timer on the board of the monitor
// under the pointer. The board's page runs the countdown; the host only
// chooses the board, places it over its whole monitor and focuses it.
// "show_timer_window": opens the Timer window, which follows the timer.

#include "core/PointerMonitor.h"

namespace tovik {

class HostBus;
class OverlayBoardManager;
class WindowHost;

class BreakTimerLaunch {
public:
    BreakTimerLaunch(WindowHost& windows, HostBus& bus, const OverlayBoardManager& boards,
                     PointerSpace pointerSpace);

    // Sends "start-break-timer" to the board under the last pointer
    // position. Never fails: without a monitor or a board there, nothing
    // starts.
    void start();
    // Creates the Timer window titled `title` (the tray's language), or shows
    // and focuses the one there is.
    void showWindow(const QString& title);

    static inline const QString kWindowLabel = QStringLiteral("timer");

private:
    WindowHost& m_windows;
    HostBus& m_bus;
    const OverlayBoardManager& m_boards;
    PointerSpace m_pointerSpace;
};

} // namespace tovik
