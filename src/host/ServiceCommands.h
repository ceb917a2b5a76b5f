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

#include <QString>

namespace tovik {

struct AppContext;
class HostBus;
class LoginItem;
class Opener;
class ProcessService;

void registerAppInfoCommands(HostBus& bus, const AppContext& context);
void registerProcessCommands(HostBus& bus, ProcessService& process);
void registerShellCommands(HostBus& bus, Opener& opener);
void registerAutostartCommands(HostBus& bus, LoginItem& loginItem);

} // namespace tovik
