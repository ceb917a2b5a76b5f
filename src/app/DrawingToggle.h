#pragma once
// "trigger_drawing_mode": asks the board under the pointer to switch between
// click-through and drawing. The host keeps no mode; the board's page decides.

#include "core/PointerMonitor.h"

#include <QString>

namespace tovik {

class HostBus;
class OverlayBoardManager;
class WindowHost;

class DrawingToggle {
public:
    DrawingToggle(WindowHost& windows, HostBus& bus, const OverlayBoardManager& boards,
                  PointerSpace pointerSpace);

    // Re-places the board of the monitor under the last pointer position,
    // sends it "toggle-cursor-events" and focuses it. Never fails: whatever
    // is missing ends the toggle quietly after the lines already logged.
    void trigger();
    // The same for a board that asks itself (Escape on its sheet): the
    // board's own monitor, wherever the pointer is.
    void trigger(const QString& label);

private:
    void toggle(std::optional<QString> requestedBoard);

    WindowHost& m_windows;
    HostBus& m_bus;
    const OverlayBoardManager& m_boards;
    PointerSpace m_pointerSpace;
};

} // namespace tovik
