#pragma once
// What other programs of the session may ask of the running copy
// (platform/RemoteControl.h), carried out along the roads the command line,
// the drawing shortcut and the tray menu take: the toggle, the settings
// window and the quit as Host::carryOut does them for the command line; the
// echo's pause and the spotlight by the settings page, which keeps them for
// the tray menu. The open sheets are as the boards report them
// ("board_drawing").

#include "core/CommandLine.h"
#include "platform/RemoteControl.h"

#include <QString>

#include <functional>
#include <set>

namespace tovik {

class HostBus;
class PrivacyGuard;
class RemoteControl;
class WindowHost;

class HostRemoteActions : public RemoteActions {
public:
    using CarryOut = std::function<void(RemoteCommand)>;

    // Registers "board_drawing" on `bus`; tells `control` of every change.
    HostRemoteActions(HostBus& bus, const WindowHost& windows, const PrivacyGuard& guard,
                      CarryOut carryOut, RemoteControl& control);

    void toggleDrawing() override;
    void showSettings() override;
    void quit() override;
    void setEchoPaused(bool paused) override;
    void toggleSpotlight() override;
    void toggleZoom() override;
    void startBreakTimer() override;

    bool echoPaused() const override;
    std::vector<std::uint32_t> drawingMonitors() const override;

    // After a refresh pass: the sheets of boards that were closed are gone.
    void forgetClosedBoards();

private:
    void setDrawing(const QString& board, bool drawing);

    HostBus& m_bus;
    const WindowHost& m_windows;
    const PrivacyGuard& m_guard;
    CarryOut m_carryOut;
    RemoteControl& m_control;
    std::set<std::uint32_t> m_drawing; // board numbers
};

} // namespace tovik
