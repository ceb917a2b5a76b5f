#pragma once
// The global shortcut service on the bus:
//   "shortcut_register"      {"shortcut", "window"}
//   "shortcut_unregister"    {"shortcut"}
//   "shortcut_is_registered" {"shortcut"}
// and "shortcut-event" {"shortcut", "state": "Pressed" | "Released"} to the
// window that registered the shortcut.

#include "core/GlobalShortcuts.h"
#include "core/Json.h"
#include "core/Result.h"

#include <QString>

namespace tovik {

struct ShortcutRequest {
    QString accelerator;
    QString window; // only when registering: where its events go

    Json toJson() const;
    static Result<ShortcutRequest> fromJson(const Json& json);
};

struct ShortcutEvent {
    QString accelerator;
    ShortcutState state = ShortcutState::Pressed;

    Json toJson() const;
    static Result<ShortcutEvent> fromJson(const Json& json);
};

} // namespace tovik
