#include "platform/Services.h"

#include "MacInputHook.h"

namespace tovik::native {

std::unique_ptr<InputHook> createInputHook() { return std::make_unique<MacInputHook>(); }

// The event tap reports logical points of the desktop.
PointerSpace pointerSpace() { return PointerSpace::Logical; }

QString osType() { return QStringLiteral("macos"); }

} // namespace tovik::native
