#pragma once
// The desktop's input as the bus carries it: "key-press" and "key-release"
// {"key": name} (a press in the text style also "text"), "mouse-click"
// {"x", "y"} in desktop pixels, "mouse-wheel"
// {"direction": "up" | "down" | "left" | "right"}, "pointer-move" {"x", "y"}
// in desktop pixels.

#include "core/Json.h"
#include "core/NamedChoices.h"
#include "core/Result.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tovik {

// The way a notch of the wheel turned.
enum class WheelDirection : std::uint8_t { Up, Down, Left, Right };

template <> struct ChoiceNames<WheelDirection> {
    static constexpr std::array<const char*, 4> names = {"up", "down", "left", "right"};
};

// A key or a mouse button, by the name KeyName.h gives it. A press carries
// "text" only while the echo labels keys with the text they type: the
// characters the key typed on the keyboard layout ("" when it began or went
// on with a dead key or compose sequence), or, with Ctrl, Alt or Super held,
// the character on its cap. A key that types no character has none.
struct KeyEvent {
    QString key;
    std::optional<QString> text;

    Json toJson() const;
    static Result<KeyEvent> fromJson(const Json& json);
};

// A left click where the pointer was, in the desktop's physical pixels.
struct ClickEvent {
    double x = 0;
    double y = 0;

    Json toJson() const;
    static Result<ClickEvent> fromJson(const Json& json);
};

// A notch of the mouse wheel; sent only while the wheel echo is on. A
// direction no name of WheelDirection gives makes the payload unreadable.
struct WheelEvent {
    WheelDirection direction = WheelDirection::Up;

    Json toJson() const;
    static Result<WheelEvent> fromJson(const Json& json);
};

// Where the pointer is, in the desktop's physical pixels; sent at most once a
// frame and only while a pointer highlight is on.
struct PointerEvent {
    double x = 0;
    double y = 0;

    Json toJson() const;
    static Result<PointerEvent> fromJson(const Json& json);
};

} // namespace tovik
