#include "app/DrawingToggle.h"

#include "app/OverlayBoardManager.h"
#include "core/BoardLabel.h"
#include "core/Conversions.h"
#include "core/Logging.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"

#include "platform/WindowHost.h"

namespace tovik {

DrawingToggle::DrawingToggle(WindowHost& windows, HostBus& bus, const OverlayBoardManager& boards,
                             PointerSpace pointerSpace)
    : m_windows(windows), m_bus(bus), m_boards(boards), m_pointerSpace(pointerSpace) {}

void DrawingToggle::trigger() {
    toggle(std::nullopt);
}

void DrawingToggle::trigger(const QString& label) {
    toggle(label);
}

void DrawingToggle::toggle(std::optional<QString> requestedBoard) {
    qCInfo(lcToggle).noquote() << QStringLiteral("切换绘图模式");
    const auto [pointerX, pointerY] = MOUSE_POSITION.load();
    qCInfo(lcToggle).noquote() << QStringLiteral("Mouse position: (%1, %2)")
                                      .arg(saturatingToInt32(pointerX))
                                      .arg(saturatingToInt32(pointerY));

    const auto monitors = m_windows.monitors();
    if (!monitors)
        return;
    const PointerMonitorHit hit =
        findPointerMonitor(pointerX, pointerY, monitors.value(), m_pointerSpace);
    std::optional<std::size_t> monitorIndex = hit.monitorIndex;
    if (requestedBoard) {
        const std::optional<std::uint64_t> number = boardNumber(*requestedBoard);
        if (!number || *number >= monitors.value().size())
            return;
        if (monitorIndex != *number) {
            qCInfo(lcToggle).noquote() << QStringLiteral("Board is on monitor %1").arg(*number);
            monitorIndex = std::size_t(*number);
        }
    }
    if (!monitorIndex)
        return;

    const std::size_t n = *monitorIndex;
    if (monitorIndex == hit.monitorIndex)
        qCInfo(lcToggle).noquote() << QStringLiteral("Mouse is on monitor %1").arg(n);
    const QString label = boardLabel(n);
    HostWindow* board = m_windows.window(label);
    if (!board)
        return;

    const Monitor& monitor = monitors.value()[n];
    if (!board->setOuterPosition(m_boards.resetPosition(monitor)))
        return;
    if (!board->setInnerSize(OverlayBoardManager::boardSize(monitor)))
        return;

    qCInfo(lcToggle).noquote() << QStringLiteral("Toggling window: %1").arg(label);
    m_bus.emitEvent(EventTarget::label(label), events::toggleCursorEvents);
    warnIfFailed(board->setFocus(), lcToggle, u"Focusing the board");
}

} // namespace tovik
