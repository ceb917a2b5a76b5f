#pragma once
// Every command and event of the bus, by name, in one place. A name that
// carries a typed payload names its type too, so that a sender and a
// receiver cannot disagree on it; the others carry JSON (or null).
//
// The payload types are declared in the service headers next to this one
// (InputEvents.h, PictureMessages.h, ShortcutMessages.h, StoreMessages.h,
// TrayMessages.h).

#include <QString>

namespace tovik {

struct BoardPictureRequest;
struct ClickEvent;
struct KeyEvent;
struct PointerEvent;
struct ShortcutEvent;
struct ShortcutRequest;
struct StoreRequest;
struct TrayIconRequest;
struct TrayLookRequest;
struct TrayMenuItem;
struct TrayMenuRequest;
struct WheelEvent;

// An event whose payload is a Payload.
template <typename Payload>
struct Event {
    QString name;
    operator const QString&() const { return name; }
};

// A command whose arguments are an Args.
template <typename Args>
struct Command {
    QString name;
    operator const QString&() const { return name; }
};

namespace events {
// The desktop's input (InputListener, to every window).
inline const Event<KeyEvent> keyPress{QStringLiteral("key-press")};
inline const Event<KeyEvent> keyRelease{QStringLiteral("key-release")};
inline const Event<ClickEvent> mouseClick{QStringLiteral("mouse-click")};
inline const Event<WheelEvent> mouseWheel{QStringLiteral("mouse-wheel")};
inline const QString inputLost = QStringLiteral("input-lost");
// Where the pointer went, at most once a frame while a pointer highlight is on
// (PointerFollow, to every window).
inline const Event<PointerEvent> pointerMove{QStringLiteral("pointer-move")};
// The boards (to one board, or to every window).
inline const QString toggleCursorEvents = QStringLiteral("toggle-cursor-events");
inline const QString refreshMonitors = QStringLiteral("refresh-monitors");
// Host services, to the window that asked for them.
inline const Event<ShortcutEvent> shortcutEvent{QStringLiteral("shortcut-event")};
inline const Event<TrayMenuItem> trayMenuItem{QStringLiteral("tray-menu-item")};
// A settings section that changed, as JSON, to every window.
inline const QString mouseSettingsUpdated = QStringLiteral("mouse-settings-updated");
inline const QString keyboardSettingsUpdated = QStringLiteral("keyboard-settings-updated");
inline const QString drawingSettingsUpdated = QStringLiteral("drawing-settings-updated");
inline const QString languageUpdated = QStringLiteral("language-updated");
// Why the key echo is held back now, to every window (PrivacyGuard):
// {"paused": bool, "password": bool, "locked": bool}.
inline const QString echoHeld = QStringLiteral("echo-held");
} // namespace events

namespace commands {
// Settings files.
inline const Command<StoreRequest> storeLoad{QStringLiteral("store_load")};
inline const Command<StoreRequest> storeGet{QStringLiteral("store_get")};
inline const Command<StoreRequest> storeSet{QStringLiteral("store_set")};
inline const Command<StoreRequest> storeSave{QStringLiteral("store_save")};
// Global shortcuts.
inline const Command<ShortcutRequest> shortcutIsRegistered{QStringLiteral("shortcut_is_registered")};
inline const Command<ShortcutRequest> shortcutRegister{QStringLiteral("shortcut_register")};
inline const Command<ShortcutRequest> shortcutUnregister{QStringLiteral("shortcut_unregister")};
// The tray icon.
inline const QString trayGetById = QStringLiteral("tray_get_by_id");
inline const Command<TrayIconRequest> trayCreate{QStringLiteral("tray_create")};
inline const Command<TrayMenuRequest> traySetMenu{QStringLiteral("tray_set_menu")};
inline const Command<TrayLookRequest> traySetLook{QStringLiteral("tray_set_look")};
// The boards.
inline const QString refreshMonitors = QStringLiteral("refresh_monitors");
inline const QString triggerDrawingMode = QStringLiteral("trigger_drawing_mode");
// A picture of a board's monitor, to a file or the clipboard.
inline const Command<BoardPictureRequest> saveBoardPicture{QStringLiteral("save_board_picture")};
// The key echo's pause ({"paused": boolean}), from the settings page.
inline const QString setEchoPaused = QStringLiteral("set_echo_paused");
// The system and the application.
inline const QString getMachineId = QStringLiteral("get_machine_id");
inline const QString osType = QStringLiteral("os_type");
inline const QString osLocale = QStringLiteral("os_locale");
inline const QString appName = QStringLiteral("app_name");
inline const QString appVersion = QStringLiteral("app_version");
inline const QString processExit = QStringLiteral("process_exit");
inline const QString processRestart = QStringLiteral("process_restart");
inline const QString shellOpen = QStringLiteral("shell_open");
inline const QString autostartIsEnabled = QStringLiteral("autostart_is_enabled");
inline const QString autostartEnable = QStringLiteral("autostart_enable");
inline const QString autostartDisable = QStringLiteral("autostart_disable");
inline const QString checkAccessibilityPermission = QStringLiteral("check_accessibility_permission");
inline const QString requestAccessibilityPermission =
    QStringLiteral("request_accessibility_permission");
inline const QString checkInputMonitoringPermission =
    QStringLiteral("check_input_monitoring_permission");
inline const QString requestInputMonitoringPermission =
    QStringLiteral("request_input_monitoring_permission");
inline const QString checkScreenRecordingPermission =
    QStringLiteral("check_screen_recording_permission");
inline const QString requestScreenRecordingPermission =
    QStringLiteral("request_screen_recording_permission");
} // namespace commands

} // namespace tovik
