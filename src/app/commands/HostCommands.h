#pragma once
// The host's own commands on the bus.

#include <QString>

namespace tovik {

class BreakTimerLaunch;
class DrawingToggle;
class HostBus;
class OverlayBoardManager;
class PrivacyGuard;

// "refresh_monitors" {"emitEvent": boolean}: one refresh pass, with the
// "refresh-monitors" event first when asked.
void registerRefreshCommand(HostBus& bus, OverlayBoardManager& boards);

// "trigger_drawing_mode": toggles the board under the pointer; answers null.
void registerToggleCommand(HostBus& bus, DrawingToggle& toggle);

// "start_break_timer": starts the break timer on the board under the
// pointer; "show_timer_window": opens the Timer window. Both answer null.
void registerBreakTimerCommand(HostBus& bus, BreakTimerLaunch& launch);

// "set_echo_paused" {"paused": boolean}: pauses or resumes the key echo of
// every board; answers null. Pausing empties the bubbles at once.
void registerEchoPauseCommand(HostBus& bus, PrivacyGuard& guard);

// "get_machine_id": the machine's identifier, asked afresh at every call,
// as the application-specific id for `applicationId` (AppSpecificMachineId.h).
void registerMachineIdCommand(HostBus& bus, const QString& applicationId);

// OS information for the pages: "os_type" ("linux", "macos") and
// "os_locale" (the user's locale as the system reports it, or null).
void registerOsCommands(HostBus& bus);

} // namespace tovik
