#include "platform/Services.h"

#include "X11InputHook.h"

#include "platform/PermissionService.h"
#include "platform/common/QtTrayService.h"

namespace tovik::native {

std::unique_ptr<InputHook> createInputHook() { return std::make_unique<X11InputHook>(); }

// XRecord reports root-window pixels.
PointerSpace pointerSpace() { return PointerSpace::Physical; }

// Qt keeps each screen's corner at its pixel position on the root window.
DesktopOrigins desktopOrigins() { return DesktopOrigins::NativeOrigins; }

SystemType osType() { return SystemType::Linux; }

std::unique_ptr<TrayService> createTrayService() {
    return std::make_unique<QtTrayService>(false);
}

// X11 lets any client of the display listen; nothing to ask for.
std::unique_ptr<PermissionService> createPermissionService() { return nullptr; }

} // namespace tovik::native
