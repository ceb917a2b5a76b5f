#pragma once
// Factories of the platform's services; each platform folder defines them.

#include "host/PointerMonitor.h"

#include <QString>

#include <memory>

namespace tovik {

class HostBus;
class InputHook;
class TrayService;

namespace native {

std::unique_ptr<InputHook> createInputHook();

// The space the input hook reports pointer positions in.
PointerSpace pointerSpace();

// "linux" or "macos", as the pages' OS information gives it.
QString osType();

std::unique_ptr<TrayService> createTrayService();

// Commands only this platform has (macOS: the privacy permission queries).
void registerPlatformCommands(HostBus& bus);

} // namespace native
} // namespace tovik
