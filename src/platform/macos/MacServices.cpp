#include "platform/Services.h"

#include "MacInputHook.h"

#include "platform/common/QtTrayService.h"

namespace tovik::native {

std::unique_ptr<InputHook> createInputHook() { return std::make_unique<MacInputHook>(); }

// The event tap reports logical points of the desktop.
PointerSpace pointerSpace() { return PointerSpace::Logical; }

// A screen's pixels start at its corner in points times its own scale.
DesktopOrigins desktopOrigins() { return DesktopOrigins::ScaledOrigins; }

SystemType osType() { return SystemType::MacOS; }

// The status item opens its menu on any click by itself.
std::unique_ptr<TrayService> createTrayService() {
    return std::make_unique<QtTrayService>(true);
}

} // namespace tovik::native
