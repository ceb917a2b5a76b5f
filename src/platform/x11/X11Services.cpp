#include "platform/Services.h"

#include "X11InputHook.h"

namespace tovik::native {

std::unique_ptr<InputHook> createInputHook() { return std::make_unique<X11InputHook>(); }

// XRecord reports root-window pixels.
PointerSpace pointerSpace() { return PointerSpace::Physical; }

QString osType() { return QStringLiteral("linux"); }

} // namespace tovik::native
