#pragma once
// The settings fields that hold one of a few named values, and the names the
// settings file and the change events keep them under (NamedChoices.h).
//
// Besides its names, each enum says what a stored text that names none of its
// values reads as (`ifUnknown`), since a newer build may have stored one. An
// empty text reads as the field's default.

#include "core/NamedChoices.h"

#include <cstdint>

namespace tovik {

// The effect a click plays (`clickEffectType`), in the order of the effects
// table and of the Mouse panel's list.
enum class ClickEffectType : std::uint8_t {
    Ripple,
    Firework,
    Spiral,
    CircleStroke,
    RectStroke,
    // A stored name this build does not know: the click plays nothing, the
    // Mouse panel's list shows no effect and keeps the stored name.
    Unknown,
};

template <> struct ChoiceNames<ClickEffectType> {
    static constexpr std::array<const char*, 5> names = {"ripple", "firework", "spiral",
                                                         "circleStroke", "rectStroke"};
    static constexpr ClickEffectType ifUnknown = ClickEffectType::Unknown;
};

// The pointer's highlight (`pointerHighlight`).
enum class PointerHighlight : std::uint8_t { Off, Halo, Spotlight };

template <> struct ChoiceNames<PointerHighlight> {
    static constexpr std::array<const char*, 3> names = {"off", "halo", "spotlight"};
    static constexpr PointerHighlight ifUnknown = PointerHighlight::Off;
};

// The echo's line (`echoStyle`): the keys held, or the recent chords.
enum class EchoStyle : std::uint8_t { Held, History };

template <> struct ChoiceNames<EchoStyle> {
    static constexpr std::array<const char*, 2> names = {"held", "history"};
    static constexpr EchoStyle ifUnknown = EchoStyle::Held;
};

// The echo's labels (`labelStyle`): the key names, what is printed on the
// keys, or the text the keys type on the keyboard layout.
enum class LabelStyle : std::uint8_t { Names, Keycaps, Text };

template <> struct ChoiceNames<LabelStyle> {
    static constexpr std::array<const char*, 3> names = {"names", "keycaps", "text"};
    static constexpr LabelStyle ifUnknown = LabelStyle::Names;
};

// The boards that show the echo (`echoMonitors`): every board, the one under
// the pointer at the key press, or the primary monitor's.
enum class EchoMonitors : std::uint8_t { All, Pointer, Primary };

template <> struct ChoiceNames<EchoMonitors> {
    static constexpr std::array<const char*, 3> names = {"all", "pointer", "primary"};
    static constexpr EchoMonitors ifUnknown = EchoMonitors::All;
};

// Where a board puts the bubble (`echoPosition`): above the bottom edge, below
// the top edge, or beside the pointer.
enum class EchoPosition : std::uint8_t { Bottom, Top, Pointer };

template <> struct ChoiceNames<EchoPosition> {
    static constexpr std::array<const char*, 3> names = {"bottom", "top", "pointer"};
    static constexpr EchoPosition ifUnknown = EchoPosition::Bottom;
};

template <class E>
concept SettingsChoice = NamedChoice<E> && requires { ChoiceNames<E>::ifUnknown; };

// What a stored text reads as: the value it names, `ifEmpty` for an empty
// text, the enum's `ifUnknown` for any other.
template <SettingsChoice E> E storedChoice(QStringView text, E ifEmpty) {
    if (text.isEmpty())
        return ifEmpty;
    return choiceNamed<E>(text).value_or(ChoiceNames<E>::ifUnknown);
}

} // namespace tovik
