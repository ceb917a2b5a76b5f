#include "core/bus/ShortcutMessages.h"

#include "core/bus/JsonMembers.h"

namespace tovik {

Json ShortcutRequest::toJson() const {
    Json json{{"shortcut", accelerator.toStdString()}};
    if (!window.isEmpty())
        json["window"] = window.toStdString();
    return json;
}

Result<ShortcutRequest> ShortcutRequest::fromJson(const Json& json) {
    Result<QString> accelerator = json::text(json, "shortcut");
    if (!accelerator)
        return Error{accelerator.error()};
    Result<QString> window = json::text(json, "window");
    return ShortcutRequest{std::move(accelerator.value()), window ? window.value() : QString()};
}

Json ShortcutEvent::toJson() const {
    return Json{{"shortcut", accelerator.toStdString()},
                {"state", state == ShortcutState::Pressed ? "Pressed" : "Released"}};
}

Result<ShortcutEvent> ShortcutEvent::fromJson(const Json& json) {
    Result<QString> accelerator = json::text(json, "shortcut");
    if (!accelerator)
        return Error{accelerator.error()};
    const Json* state = json::member(json, "state");
    const bool pressed = state && *state == "Pressed";
    return ShortcutEvent{std::move(accelerator.value()),
                         pressed ? ShortcutState::Pressed : ShortcutState::Released};
}

} // namespace tovik
