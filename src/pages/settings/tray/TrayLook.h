#pragma once
// What the tray icon looks like: the usual image, or, while the key echo is
// held back, the paused one with a tooltip that says why ("echo-held" from
// the host: the user's pause, a password prompt, a locked screen).

#include "core/bus/HostMessages.h"

#include <QString>

namespace tovik {

class Catalogue;

struct TrayLook {
    QString imagePath; // a resource
    QString tooltip;
};

// On macOS the system tints the template image itself: it stays, and only the
// tooltip tells. In a Wayland session the tooltip ends with a line on what
// XWayland leaves out.
TrayLook trayLook(const EchoHold& hold, bool mac, bool wayland, const Catalogue& catalogue);

} // namespace tovik
