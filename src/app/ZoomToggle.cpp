#include "app/ZoomToggle.h"

#include "app/OverlayBoardManager.h"
#include "core/BoardLabel.h"
#include "core/Logging.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/ZoomMessages.h"

#include "platform/WindowHost.h"

namespace tovik {

ZoomToggle::ZoomToggle(WindowHost& windows, HostBus& bus, const OverlayBoardManager& boards,
                       PointerSpace pointerSpace)
    : m_windows(windows), m_bus(bus), m_boards(boards), m_pointerSpace(pointerSpace) {}

void ZoomToggle::trigger() {
    if (m_zoomed)
        zoomOut();
    else
        zoomIn();
}

void ZoomToggle::trigger(const QString& label) {
    if (m_zoomed == label)
        zoomOut();
}

void ZoomToggle::zoomIn() {
    const auto monitors = m_windows.monitors();
    if (!monitors)
        return;
    const auto [pointerX, pointerY] = MOUSE_POSITION.load();
    const std::optional<std::size_t> n =
        findPointerMonitor(pointerX, pointerY, monitors.value(), m_pointerSpace).monitorIndex;
    if (!n)
        return;
    const QString label = boardLabel(*n);
    HostWindow* board = m_windows.window(label);
    if (!board)
        return;
    // The zoom covers the whole monitor, wherever the board was moved to.
    const Monitor& monitor = monitors.value()[*n];
    if (!board->setOuterPosition(m_boards.resetPosition(monitor)) ||
        !board->setInnerSize(OverlayBoardManager::boardSize(monitor)))
        return;
    qCInfo(lcToggle).noquote() << QStringLiteral("Zooming in: %1").arg(label);
    m_zoomed = label;
    m_bus.emitEvent(EventTarget::label(label), events::zoomBoard, ZoomSwitch{true});
}

void ZoomToggle::zoomOut() {
    const QString label = *m_zoomed;
    m_zoomed.reset();
    qCInfo(lcToggle).noquote() << QStringLiteral("Zooming out: %1").arg(label);
    m_bus.emitEvent(EventTarget::label(label), events::zoomBoard, ZoomSwitch{false});
}

} // namespace tovik
