#pragma once
// "trigger_zoom" and "grab_board_screen" (core/bus/ZoomMessages.h).

namespace tovik {

class HostBus;
class ScreenCapture;
class WindowHost;
class ZoomToggle;

void registerZoomCommands(HostBus& bus, ZoomToggle& toggle, const WindowHost& windows,
                          ScreenCapture& screen);

} // namespace tovik
