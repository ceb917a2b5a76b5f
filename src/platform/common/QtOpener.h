#pragma once
// Opens addresses through QDesktopServices (xdg-open or the desktop portal on
// Linux, Launch Services on macOS).

#include "platform/Opener.h"

namespace tovik {

class QtOpener : public Opener {
public:
    Status open(const QUrl& address) override;
};

} // namespace tovik
