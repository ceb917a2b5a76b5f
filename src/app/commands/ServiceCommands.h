#pragma once
// The platform services on the bus, for the pages:
//   "app_name", "app_version"    texts of the application configuration
//   "process_exit" {"code"}      ends the process with that exit code
//   "process_restart"            replaces this copy with a new one
//   "shell_open" {"path"}        opens an http, https or mailto address with
//                                the user's default handler; anything else
//                                (files, other schemes) is refused
//   "autostart_is_enabled"       boolean
//   "autostart_enable", "autostart_disable"
// and, where the platform asks for privacy permissions (macOS):
//   "check_accessibility_permission", "check_input_monitoring_permission"
//                                booleans
//   "request_accessibility_permission", "request_input_monitoring_permission"
//   "check_screen_recording_permission", "request_screen_recording_permission"
//                                null

#include <QString>

namespace tovik {

struct AppContext;
class HostBus;
class LoginItem;
class Opener;
class PermissionService;
class ProcessService;

void registerAppInfoCommands(HostBus& bus, const AppContext& context);
void registerProcessCommands(HostBus& bus, ProcessService& process);
void registerShellCommands(HostBus& bus, Opener& opener);
void registerAutostartCommands(HostBus& bus, LoginItem& loginItem);
void registerPermissionCommands(HostBus& bus, PermissionService& permissions);

} // namespace tovik
