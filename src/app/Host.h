#pragma once
// The running host: windows, boards, bus and timers of one process.

#include "app/AppContext.h"
#include "app/OverlayBoardManager.h"
#include "core/CommandLine.h"
#include "core/LineRateLimit.h"
#include "app/PrivacyGuard.h"
#include "core/bus/HostBus.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace tovik {

class BreakTimerLaunch;
class DrawingToggle;
class ZoomToggle;
class ExcludedApps;
class HostRemoteActions;
class GlobalShortcuts;
class LoginItem;
class Opener;
class PermissionService;
class PointerFollow;
class PrivacyWatch;
class RemoteControl;
class ProcessService;
class ScreenCapture;
class StoreService;
class InputListener;
class SingleInstanceGuard;
class TrayService;
class WheelEchoSwitch;
class KeyTextSwitch;
class WindowHost;

class Host : public QObject {
    Q_OBJECT
public:
    Host(AppContext context, SingleInstanceGuard& guard, ProcessService& process);
    ~Host() override;

    // Creates the settings window, then runs the start-up step.
    Status start();

    HostBus& bus() { return m_bus; }
    // What a later start asks for (its options), carried out here as the
    // drawing shortcut and the tray menu do it.
    void carryOut(RemoteCommand command);

private:
    Status startupStep();
    void runRefreshPass();
    void focusConsole();
    void onSecondInstance(const QStringList& arguments, const QString& workingDirectory,
                          bool* taken);
    void showConsole();

    AppContext m_context;
    HostBus m_bus;
    std::unique_ptr<StoreService> m_stores;
    std::unique_ptr<GlobalShortcuts> m_shortcuts;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<Opener> m_opener;
    std::unique_ptr<TrayService> m_tray;
    std::unique_ptr<PermissionService> m_permissions;
    std::unique_ptr<WindowHost> m_windows;
    std::unique_ptr<ScreenCapture> m_screen;
    std::unique_ptr<OverlayBoardManager> m_boards;
    std::unique_ptr<DrawingToggle> m_toggle;
    std::unique_ptr<BreakTimerLaunch> m_breakTimer;
    std::unique_ptr<ZoomToggle> m_zoom;
    PrivacyGuard m_guard;
    std::unique_ptr<PrivacyWatch> m_passwordFields;
    std::unique_ptr<PrivacyWatch> m_screenLock;
    std::unique_ptr<ExcludedApps> m_excludedApps;
    std::unique_ptr<InputListener> m_input;
    std::unique_ptr<WheelEchoSwitch> m_wheelEcho;
    std::unique_ptr<KeyTextSwitch> m_keyText;
    std::unique_ptr<PointerFollow> m_pointerFollow;
    QTimer m_refreshTimer;
    QTimer m_monitorChange; // folds a burst of screen changes into one pass
    LineRateLimit m_foreignMessages{10, 10'000}; // what other processes send us
    // The actions outlive the control that offers them.
    std::unique_ptr<HostRemoteActions> m_remoteActions;
    std::unique_ptr<RemoteControl> m_remoteControl;
};

// Entry of the process: exit status 0, 1, 2, 3 or 101 as documented in the README.
int runHost(int argc, char** argv);

} // namespace tovik
