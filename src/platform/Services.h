#pragma once
// Factories of the platform's services; each platform folder defines them.

#include "core/DesktopSpace.h"
#include "core/PointerMonitor.h"
#include "core/SystemType.h"

#include <QString>

#include <memory>

namespace tovik {

class InputHook;
class TrayService;

namespace native {

std::unique_ptr<InputHook> createInputHook();

// The space the input hook reports pointer positions in.
PointerSpace pointerSpace();

// Where each screen's device pixels lie in the desktop's physical space.
DesktopOrigins desktopOrigins();

// The system this build runs on; the pages' OS information names it.
SystemType osType();

std::unique_ptr<TrayService> createTrayService();

} // namespace native
} // namespace tovik
