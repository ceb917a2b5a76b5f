#include "core/bus/InputEvents.h"

#include "core/bus/JsonMembers.h"

namespace tovik {

Json KeyEvent::toJson() const {
    Json json{{"key", key.toStdString()}};
    if (text)
        json["text"] = text->toStdString();
    return json;
}

Result<KeyEvent> KeyEvent::fromJson(const Json& payload) {
    Result<QString> key = json::text(payload, "key");
    if (!key)
        return Error{key.error()};
    if (!json::member(payload, "text"))
        return KeyEvent{std::move(key.value()), std::nullopt};
    Result<QString> text = json::text(payload, "text");
    if (!text)
        return Error{text.error()};
    return KeyEvent{std::move(key.value()), std::move(text.value())};
}

Json ClickEvent::toJson() const { return Json{{"x", x}, {"y", y}}; }

Result<ClickEvent> ClickEvent::fromJson(const Json& payload) {
    const Result<double> x = json::number(payload, "x");
    const Result<double> y = json::number(payload, "y");
    if (!x || !y)
        return Error{!x ? x.error() : y.error()};
    return ClickEvent{x.value(), y.value()};
}

Json WheelEvent::toJson() const {
    return Json{{"direction", QString(choiceName(direction)).toStdString()}};
}

Result<WheelEvent> WheelEvent::fromJson(const Json& payload) {
    const Result<QString> text = json::text(payload, "direction");
    if (!text)
        return Error{text.error()};
    const std::optional<WheelDirection> direction = choiceNamed<WheelDirection>(text.value());
    if (!direction)
        return json::missing("direction");
    return WheelEvent{*direction};
}

Json PointerEvent::toJson() const { return Json{{"x", x}, {"y", y}}; }

Result<PointerEvent> PointerEvent::fromJson(const Json& payload) {
    const Result<ClickEvent> position = ClickEvent::fromJson(payload);
    if (!position)
        return Error{position.error()};
    return PointerEvent{position.value().x, position.value().y};
}

} // namespace tovik
