#pragma once
// The global shortcuts whose whole action is one request to the host, which
// picks the board under the pointer: the still zoom (in, or the zoomed board
// out) and the break timer's start. The tray's items make the same requests.

#include "ActionShortcut.h"

#include <memory>

namespace tovik {

class HostBus;
class ShortcutManager;

void askToZoom(HostBus& bus);
void askToStartBreakTimer(HostBus& bus);

std::unique_ptr<ActionShortcut> makeZoomShortcut(HostBus& bus, ShortcutManager& shortcuts);
std::unique_ptr<ActionShortcut> makeBreakTimerShortcut(HostBus& bus, ShortcutManager& shortcuts);

} // namespace tovik
