#pragma once
// Key names on Linux, from the X11 keycode that XRecord and XInput report.

#include <QString>

namespace tovik {

// The name of the key with this X11 keycode (the kernel's evdev code plus 8):
// "KeyA", "ShiftLeft", "Alt", "AltGr", "F13", "KpReturn", "VolumeUp", ...
// Every key outside the table is "Unknown(<x11Keycode>)".
QString linuxKeyName(unsigned x11Keycode);

} // namespace tovik
