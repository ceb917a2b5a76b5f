#pragma once
// Keeps one motion board over every monitor.
//
// The manager holds no state: each pass derives the boards from the window
// host's open windows and the monitors from its monitor list. Passes run on
// the main thread, one at a time, so two passes never race to create the same
// board.

#include "platform/WindowHost.h"

#include "core/Result.h"

#include <cstdint>
#include <functional>

namespace tovik {

class HostBus;

class OverlayBoardManager {
public:
    // Placement of a board after creation, in logical points below the
    // monitor's top edge (a menu-bar allowance on macOS; 0 on X11).
    using ResetOffset = std::function<double(const Monitor&)>;
    OverlayBoardManager(WindowHost& windows, HostBus& bus, ResetOffset resetOffsetPoints);
    // The same offset below every monitor.
    OverlayBoardManager(WindowHost& windows, HostBus& bus, double resetOffsetPoints);

    // One board for every monitor; stops at the first error.
    Status createMotionBoards();
    Status createMotionBoard(std::uint64_t n, const Monitor& monitor);
    // One refresh pass: close extras, reset existing, create missing. Its
    // lines are info lines only when it changes a board or was asked for
    // with the event (RefreshPassLog.h).
    Status refreshMotionBoards(bool emitEvent);

    // Where a board sits after a reset or a drawing-mode toggle.
    QPoint resetPosition(const Monitor& monitor) const;
    static QSize boardSize(const Monitor& monitor);

private:
    WindowHost& m_windows;
    HostBus& m_bus;
    ResetOffset m_resetOffsetPoints;
};

} // namespace tovik
