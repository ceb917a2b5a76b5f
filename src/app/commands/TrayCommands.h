#pragma once
// The tray service on the bus, for the pages:
//   "tray_get_by_id" {"id"}                whether that icon exists
//   "tray_create"    {"id", "icon", "menu", "window", "tooltip"?,
//                     "iconIsTemplate"?, "menuOnLeftClick"?}
//   "tray_set_menu"  {"id", "menu", "window"}
// "icon" is the base64 text of a PNG file's bytes; "menu" an array of
// {"id", "text", "enabled"?} items and {"separator": true} entries. A chosen
// item reaches the window that set the menu as "tray-menu-item" {"id"}.

#include "core/Json.h"
#include "core/Result.h"

#include "platform/TrayService.h"

namespace tovik {

class HostBus;

// The entries of a "menu" argument, or what is wrong with it.
Result<TrayMenu> parseTrayMenu(const Json& menu);
// The PNG bytes of an "icon" argument, or what is wrong with it.
Result<QByteArray> decodeTrayIcon(const Json& icon);

void registerTrayCommands(HostBus& bus, TrayService& tray);

} // namespace tovik
