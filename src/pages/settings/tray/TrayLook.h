#pragma once
// What the tray icon looks like: the usual image, or, while the key echo is
// held back, the paused one with a tooltip that says why ("echo-held" from
// the host: the user's pause, a password field, a locked screen).

#include "core/Json.h"

#include <QString>

namespace tovik {

class Catalogue;

struct EchoHold {
    bool paused = false;
    bool password = false;
    bool locked = false;

    bool any() const { return paused || password || locked; }
    // Missing or non-boolean members read as false.
    static EchoHold fromJson(const Json& json);
    bool operator==(const EchoHold&) const = default;
};

struct TrayLook {
    QString imagePath; // a resource
    QString tooltip;
};

// On macOS the system tints the template image itself: it stays, and only the
// tooltip tells.
TrayLook trayLook(const EchoHold& hold, bool mac, const Catalogue& catalogue);

} // namespace tovik
