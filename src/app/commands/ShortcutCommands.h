#pragma once
// The global shortcut service on the bus, for the pages:
//   "shortcut_is_registered" {"shortcut"}           boolean
//   "shortcut_register"      {"shortcut", "window"} every press and release is
//                            then sent to that window as "shortcut-event"
//                            {"shortcut", "state": "Pressed" | "Released"}
//   "shortcut_unregister"    {"shortcut"}

namespace tovik {

class GlobalShortcuts;
class HostBus;

void registerShortcutCommands(HostBus& bus, GlobalShortcuts& shortcuts);

} // namespace tovik
