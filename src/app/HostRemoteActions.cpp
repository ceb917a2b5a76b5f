/*
 * Carries requests from other programs into the host and tells the control which boards are being
 * drawn on. Some requests go to the callback given at construction, others become bus events
 * addressed to the console label. In the other direction, board reports arrive as a bus command
 * and are kept as a set of board numbers, and the control hears only when that set really changes.
 */
#include "app/HostRemoteActions.h"

#include "app/PrivacyGuard.h"
#include "core/AppConfig.h"
#include "core/BoardLabel.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "platform/WindowHost.h"

#include <limits>

namespace tovik {

HostRemoteActions::HostRemoteActions(HostBus& bus, const WindowHost& windows,
                                     const PrivacyGuard& guard, CarryOut carryOut,
                                     RemoteControl& control)
    : m_bus(bus), m_windows(windows), m_guard(guard), m_carryOut(std::move(carryOut)),
      m_control(control) {
    m_bus.registerCommand(commands::boardDrawing,
                          {{QStringLiteral("board"), ArgSpec::Type::String},
                           {QStringLiteral("drawing"), ArgSpec::Type::Boolean}},
                          [this](const BoardDrawing& report) {
                              setDrawing(report.board, report.drawing);
                              return Nothing{};
                          });
}

void HostRemoteActions::toggleDrawing() {
    m_carryOut(RemoteCommand::ToggleDrawing);
}

void HostRemoteActions::showSettings() {
    m_carryOut(RemoteCommand::Settings);
}

void HostRemoteActions::quit() {
    m_carryOut(RemoteCommand::Quit);
}

// Only asks. Nothing is stored here, and echoPaused() reads the guard, so its answer changes only
// when the guard's Paused source does.
void HostRemoteActions::setEchoPaused(bool paused) {
    m_bus.emitEvent(EventTarget::label(config::kConsoleLabel), events::echoPauseAsked,
                    EchoPauseRequest{paused});
}

void HostRemoteActions::toggleSpotlight() {
    m_bus.emitEvent(EventTarget::label(config::kConsoleLabel), events::spotlightToggleAsked);
}

void HostRemoteActions::toggleZoom() {
    m_carryOut(RemoteCommand::ToggleZoom);
}

void HostRemoteActions::startBreakTimer() {
    m_carryOut(RemoteCommand::BreakTimer);
}

bool HostRemoteActions::echoPaused() const {
    return m_guard.isActive(PrivacyGuard::Source::Paused);
}

// Copied from an ordered set, so the numbers are ascending and without duplicates.
std::vector<std::uint32_t> HostRemoteActions::drawingMonitors() const {
    return {m_drawing.begin(), m_drawing.end()};
}

void HostRemoteActions::setDrawing(const QString& board, bool drawing) {
    const std::optional<std::uint64_t> number = boardNumber(board);
    // Checked before the narrowing cast: 4294967296 would otherwise wrap to 0 and be taken for
    // board 0. A label without a number is ignored.
    if (!number || *number > std::numeric_limits<std::uint32_t>::max())
        return;
    const auto n = std::uint32_t(*number);
    // Repeated reports change nothing: for one board not yet in the set, on, on, off gives true,
    // false, true, so the control is told twice.
    const bool changed = drawing ? m_drawing.insert(n).second : m_drawing.erase(n) > 0;
    if (changed)
        m_control.drawingMonitorsChanged();
}

void HostRemoteActions::forgetClosedBoards() {
    const std::size_t before = m_drawing.size();
    std::erase_if(m_drawing, [this](std::uint32_t n) { return !m_windows.window(boardLabel(n)); });
    if (m_drawing.size() != before)
        m_control.drawingMonitorsChanged();
}

} // namespace tovik
