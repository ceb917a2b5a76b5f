#pragma once
// Factories of the platform's services; each platform folder defines them.

#include "host/PointerMonitor.h"

#include <memory>

namespace tovik {

class InputHook;

namespace native {

std::unique_ptr<InputHook> createInputHook();

// The space the input hook reports pointer positions in.
PointerSpace pointerSpace();

} // namespace native
} // namespace tovik
