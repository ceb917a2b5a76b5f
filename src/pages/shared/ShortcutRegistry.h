#pragma once
// What the settings store needs from the drawing shortcut manager: moving the
// global drawing shortcut. The action the shortcut runs ("trigger_drawing_mode"
// at its release) is the registry's business.

#include "core/Result.h"

#include <QString>

namespace tovik {

class ShortcutRegistry {
public:
    virtual ~ShortcutRegistry() = default;

    // Fails when this application already holds `accelerator` (also when it is
    // the current one) or when the shortcut service refuses it.
    virtual Status registerShortcut(const QString& accelerator) = 0;
    // Releases `accelerator` if this application holds it. Never fails; logs
    // its own errors.
    virtual void unregisterShortcut(const QString& accelerator) = 0;
};

} // namespace tovik
