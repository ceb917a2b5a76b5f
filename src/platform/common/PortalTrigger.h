#pragma once
// An accelerator in the trigger form of the desktop portal's global
// shortcuts: the freedesktop shortcuts form, modifiers CTRL, SHIFT, ALT and
// LOGO then one xkbcommon key name, joined by "+" ("CTRL+SHIFT+a",
// "ALT+grave").
//
// Accelerator keys are positions on a US layout; each is written as the
// keysym that position types there without Shift ("Shift+/" is "SHIFT+slash").

#include "core/Accelerator.h"

#include <QString>

namespace tovik {

QString portalTrigger(const Accelerator& accelerator);

} // namespace tovik
