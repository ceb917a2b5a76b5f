#pragma once
// Every command and event of the bus, by name, in one place. A name that
// carries a typed payload names its type too, so that a sender and a
// receiver cannot disagree on it; the others carry JSON (or null). A command
// names the type of its arguments and of its answer.
//
// The payload types are declared in the service headers next to this one
// (HostMessages.h, InputEvents.h, PictureMessages.h, ServiceMessages.h,
// ShortcutMessages.h, StoreMessages.h, TrayMessages.h, ZoomMessages.h); the plain answers
// (bool, QString, a text or null, a stored JSON value, Nothing) in BusCodec.h.

#include "core/Json.h"

#include <QString>

#include <optional>

namespace tovik {

struct BoardDrawing;
struct BoardPictureRequest;
struct BreakTimerState;
struct BreakTimerSteer;
struct BoardPictureSaved;
struct BoardScreen;
struct BoardScreenRequest;
struct ClickEvent;
struct DrawingModeRequest;
struct EchoHold;
struct EchoPauseRequest;
struct ExitRequest;
struct KeyEvent;
struct NoArgs;
struct Nothing;
struct OpenRequest;
struct PointerEvent;
struct RefreshRequest;
struct ShortcutEvent;
struct ShortcutRequest;
struct StoreRequest;
struct TimerWindowRequest;
struct TrayIconRequest;
struct TrayIdRequest;
struct TrayLookRequest;
struct TrayMenuItem;
struct TrayMenuRequest;
struct WheelEvent;
struct ZoomSwitch;

// An event whose payload is a Payload.
template <typename Payload>
struct Event {
    QString name;
};

// A command whose arguments are an Args (NoArgs: none) and whose answer is
// an Answer (Nothing: success alone).
template <typename Args, typename Answer>
struct Command {
    QString name;
};

namespace events {
// The desktop's input (InputListener, to every window).
inline const Event<KeyEvent> keyPress{QStringLiteral("key-press")};
inline const Event<KeyEvent> keyRelease{QStringLiteral("key-release")};
inline const Event<ClickEvent> mouseClick{QStringLiteral("mouse-click")};
inline const Event<WheelEvent> mouseWheel{QStringLiteral("mouse-wheel")};
inline const Event<Nothing> inputLost{QStringLiteral("input-lost")};
// Where the pointer went, at most once a frame while a pointer highlight is on
// (PointerFollow, to every window).
inline const Event<PointerEvent> pointerMove{QStringLiteral("pointer-move")};
// The boards (to one board, or to every window).
inline const Event<Nothing> toggleCursorEvents{QStringLiteral("toggle-cursor-events")};
inline const Event<Nothing> startBreakTimer{QStringLiteral("start-break-timer")};
// What a board's break timer shows, at each change (to every window).
inline const Event<BreakTimerState> breakTimerState{QStringLiteral("break-timer-state")};
// A key typed into the Timer window, for the timer it shows (to every window).
inline const Event<BreakTimerSteer> steerBreakTimer{QStringLiteral("steer-break-timer")};
inline const QString refreshMonitors = QStringLiteral("refresh-monitors");
// The still zoom of one board, in or out (ZoomToggle, to that board).
inline const Event<ZoomSwitch> zoomBoard{QStringLiteral("zoom-board")};
// Host services, to the window that asked for them.
inline const Event<ShortcutEvent> shortcutEvent{QStringLiteral("shortcut-event")};
inline const Event<TrayMenuItem> trayMenuItem{QStringLiteral("tray-menu-item")};
// A settings section that changed, as JSON, to every window.
inline const QString mouseSettingsUpdated = QStringLiteral("mouse-settings-updated");
inline const QString keyboardSettingsUpdated = QStringLiteral("keyboard-settings-updated");
inline const QString drawingSettingsUpdated = QStringLiteral("drawing-settings-updated");
inline const QString languageUpdated = QStringLiteral("language-updated");
// Why the key echo is held back now, to every window (PrivacyGuard).
inline const Event<EchoHold> echoHeld{QStringLiteral("echo-held")};
// What another program of the session asks of the settings page, which keeps
// the echo's pause and the spotlight's switch (to the settings window).
inline const Event<EchoPauseRequest> echoPauseAsked{QStringLiteral("echo-pause-asked")};
inline const Event<Nothing> spotlightToggleAsked{QStringLiteral("spotlight-toggle-asked")};
} // namespace events

namespace commands {
// Settings files.
inline const Command<StoreRequest, Nothing> storeLoad{QStringLiteral("store_load")};
inline const Command<StoreRequest, Json> storeGet{QStringLiteral("store_get")};
inline const Command<StoreRequest, Nothing> storeSet{QStringLiteral("store_set")};
inline const Command<StoreRequest, Nothing> storeSave{QStringLiteral("store_save")};
// Global shortcuts.
inline const Command<ShortcutRequest, bool> shortcutIsRegistered{QStringLiteral("shortcut_is_registered")};
inline const Command<ShortcutRequest, Nothing> shortcutRegister{QStringLiteral("shortcut_register")};
inline const Command<ShortcutRequest, Nothing> shortcutUnregister{QStringLiteral("shortcut_unregister")};
// The tray icon.
inline const Command<TrayIdRequest, bool> trayGetById{QStringLiteral("tray_get_by_id")};
inline const Command<TrayIconRequest, Nothing> trayCreate{QStringLiteral("tray_create")};
inline const Command<TrayMenuRequest, Nothing> traySetMenu{QStringLiteral("tray_set_menu")};
inline const Command<TrayLookRequest, Nothing> traySetLook{QStringLiteral("tray_set_look")};
// The boards.
inline const Command<RefreshRequest, Nothing> refreshMonitors{QStringLiteral("refresh_monitors")};
inline const Command<DrawingModeRequest, Nothing> triggerDrawingMode{
    QStringLiteral("trigger_drawing_mode")};
// The break timer on the board under the pointer.
inline const Command<NoArgs, Nothing> startBreakTimer{QStringLiteral("start_break_timer")};
// The Timer window: an ordinary window that follows the break timer.
inline const Command<TimerWindowRequest, Nothing> showTimerWindow{QStringLiteral("show_timer_window")};
// The still zoom of the board under the pointer, or of the board that names
// itself, on or off; and the screen under a board for its zoom.
inline const Command<DrawingModeRequest, Nothing> triggerZoom{QStringLiteral("trigger_zoom")};
inline const Command<BoardScreenRequest, BoardScreen> grabBoardScreen{
    QStringLiteral("grab_board_screen")};
// A picture of a board's monitor, to a file or the clipboard.
inline const Command<BoardPictureRequest, BoardPictureSaved> saveBoardPicture{QStringLiteral("save_board_picture")};
// A board's sheet opened or closed, from the board's page.
inline const Command<BoardDrawing, Nothing> boardDrawing{QStringLiteral("board_drawing")};
// The key echo's pause, from the settings page.
inline const Command<EchoPauseRequest, Nothing> setEchoPaused{QStringLiteral("set_echo_paused")};
// The class of the last application other than this one that had the focus
// (null: none yet), for the Keyboard panel to exclude it.
inline const Command<NoArgs, std::optional<QString>> lastForeignApp{
    QStringLiteral("last_foreign_app")};
// The system and the application.
inline const Command<NoArgs, QString> getMachineId{QStringLiteral("get_machine_id")};
inline const Command<NoArgs, QString> osType{QStringLiteral("os_type")};
inline const Command<NoArgs, std::optional<QString>> osLocale{QStringLiteral("os_locale")};
// True in a Wayland session, where this program runs on XWayland.
inline const Command<NoArgs, bool> waylandSession{QStringLiteral("wayland_session")};
inline const Command<NoArgs, QString> appName{QStringLiteral("app_name")};
inline const Command<NoArgs, QString> appVersion{QStringLiteral("app_version")};
inline const Command<ExitRequest, Nothing> processExit{QStringLiteral("process_exit")};
inline const Command<NoArgs, Nothing> processRestart{QStringLiteral("process_restart")};
inline const Command<OpenRequest, Nothing> shellOpen{QStringLiteral("shell_open")};
inline const Command<NoArgs, bool> autostartIsEnabled{QStringLiteral("autostart_is_enabled")};
inline const Command<NoArgs, Nothing> autostartEnable{QStringLiteral("autostart_enable")};
inline const Command<NoArgs, Nothing> autostartDisable{QStringLiteral("autostart_disable")};
// Privacy permissions, where the platform asks for them (macOS): whether
// granted, and asking the system.
inline const Command<NoArgs, bool> checkAccessibilityPermission{
    QStringLiteral("check_accessibility_permission")};
inline const Command<NoArgs, Nothing> requestAccessibilityPermission{
    QStringLiteral("request_accessibility_permission")};
inline const Command<NoArgs, bool> checkInputMonitoringPermission{
    QStringLiteral("check_input_monitoring_permission")};
inline const Command<NoArgs, Nothing> requestInputMonitoringPermission{
    QStringLiteral("request_input_monitoring_permission")};
inline const Command<NoArgs, bool> checkScreenRecordingPermission{
    QStringLiteral("check_screen_recording_permission")};
inline const Command<NoArgs, Nothing> requestScreenRecordingPermission{
    QStringLiteral("request_screen_recording_permission")};
} // namespace commands

} // namespace tovik
