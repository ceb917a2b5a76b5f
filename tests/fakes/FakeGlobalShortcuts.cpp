#include "FakeGlobalShortcuts.h"

namespace tovik {

Status FakeGlobalShortcuts::registerShortcut(const QString& accelerator) {
    requests << QStringLiteral("register ") + accelerator;
    if (const auto it = registerRefusals.find(accelerator); it != registerRefusals.end())
        return Error{it->second};
    registered << accelerator;
    return Status::ok();
}

Status FakeGlobalShortcuts::unregisterShortcut(const QString& accelerator) {
    requests << QStringLiteral("unregister ") + accelerator;
    if (const auto it = unregisterRefusals.find(accelerator); it != unregisterRefusals.end())
        return Error{it->second};
    if (registered.removeAll(accelerator) == 0)
        return Error{QStringLiteral("shortcut \"%1\" is not registered").arg(accelerator)};
    return Status::ok();
}

bool FakeGlobalShortcuts::isRegistered(const QString& accelerator) const {
    return registered.contains(accelerator);
}

void FakeGlobalShortcuts::fire(const QString& accelerator, ShortcutState state) {
    emit shortcutEvent(accelerator, state);
}

void FakeGlobalShortcuts::pressAndRelease(const QString& accelerator) {
    fire(accelerator, ShortcutState::Pressed);
    fire(accelerator, ShortcutState::Released);
}

} // namespace tovik
