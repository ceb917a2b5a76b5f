#pragma once
// "trigger_zoom": the still zoom of one board at a time. The board under the
// pointer zooms in; while a board is zoomed, the shortcut, the tray and the
// board itself (Escape, a right click) zoom it out, wherever the pointer is.
// The host keeps only which board is zoomed; the board's page does the rest.

#include "core/PointerMonitor.h"

#include <QString>

#include <optional>

namespace tovik {

class HostBus;
class OverlayBoardManager;
class WindowHost;

class ZoomToggle {
public:
    ZoomToggle(WindowHost& windows, HostBus& bus, const OverlayBoardManager& boards,
               PointerSpace pointerSpace);

    void trigger();
    // A board that asks itself: out, when it is the zoomed one; nothing else.
    void trigger(const QString& label);

    std::optional<QString> zoomedBoard() const { return m_zoomed; }

private:
    void zoomIn();
    void zoomOut();

    WindowHost& m_windows;
    HostBus& m_bus;
    const OverlayBoardManager& m_boards;
    PointerSpace m_pointerSpace;
    std::optional<QString> m_zoomed;
};

} // namespace tovik
