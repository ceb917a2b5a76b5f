#include "app/BreakTimerLaunch.h"

#include "app/OverlayBoardManager.h"
#include "core/BoardLabel.h"
#include "core/Logging.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"

#include "platform/WindowHost.h"

namespace tovik {

BreakTimerLaunch::BreakTimerLaunch(WindowHost& windows, HostBus& bus,
                                   const OverlayBoardManager& boards, PointerSpace pointerSpace)
    : m_windows(windows), m_bus(bus), m_boards(boards), m_pointerSpace(pointerSpace) {}

void BreakTimerLaunch::start() {
    const auto [pointerX, pointerY] = MOUSE_POSITION.load();
    const auto monitors = m_windows.monitors();
    if (!monitors)
        return;
    const std::optional<std::size_t> index =
        findPointerMonitor(pointerX, pointerY, monitors.value(), m_pointerSpace).monitorIndex;
    if (!index)
        return;
    const QString label = boardLabel(*index);
    HostWindow* board = m_windows.window(label);
    if (!board)
        return;
    // The dimmed screen covers the whole monitor, as the drawing sheet does.
    const Monitor& monitor = monitors.value()[*index];
    if (!board->setOuterPosition(m_boards.resetPosition(monitor)) ||
        !board->setInnerSize(OverlayBoardManager::boardSize(monitor)))
        return;
    qCInfo(lcHost).noquote() << QStringLiteral("Break timer on %1").arg(label);
    m_bus.emitEvent(EventTarget::label(label), events::startBreakTimer);
    warnIfFailed(board->setFocus(), lcHost, u"Focusing the board");
}

void BreakTimerLaunch::showWindow(const QString& title) {
    if (HostWindow* shown = m_windows.window(kWindowLabel)) {
        // Each step only after the previous one succeeded, as the console's.
        if (shown->show() && shown->setFocus())
            (void)shown->unminimize();
        return;
    }
    WindowAttributes attributes;
    attributes.kind = WindowAttributes::Kind::Normal;
    attributes.label = kWindowLabel;
    attributes.page = QStringLiteral("/timer.html");
    attributes.title = title;
    attributes.innerSizeLogical = QSizeF(480, 270);
    const Result<HostWindow*> created = m_windows.createWindow(attributes);
    if (!created) {
        qCWarning(lcHost).noquote() << "Failed to open the Timer window:" << created.error();
        return;
    }
    warnIfFailed(created.value()->setFocus(), lcHost, u"Focusing the Timer window");
}

} // namespace tovik
