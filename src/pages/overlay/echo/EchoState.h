#pragma once
// What the echo bubble shows: the held modifier and key labels, and where and
// how large the bubble is drawn. A value type; the functions below each take a
// state and return the next one, so the owner always applies a change to its
// latest state.

#include "KeyLabels.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovik {

struct EchoState {
    QStringList modifierKeys; // modifier labels, first pressed first, each once
    QStringList keys;         // other labels, first pressed first, each once
    double offsetX = 0;       // em to the right
    double offsetY = 0;       // em upward
    double scale = 1;

    bool operator==(const EchoState&) const = default;
};

// The parts of the keyboard settings the echo reads; absent where the stored
// record has no usable value.
struct EchoSettings {
    std::optional<bool> enableClickEcho;
    std::optional<bool> preview;
    std::optional<double> scale;
    std::optional<double> offsetX;
    std::optional<double> offsetY;
    std::optional<QString> fgColor;
    std::optional<QString> bgColor;
};

bool isModifierKey(const QString& keyName);
// "NumLock", "VolumeUp", "VolumeDown" and every name containing "Unknown".
bool isIgnoredKey(const QString& keyName);
// The mouse buttons: "LClick", "RClick", "MClick".
bool isClickKey(const QString& keyName);

struct PressConditions {
    bool boardFocused = false; // the user is typing into this board
    bool clickEcho = false;    // enableClickEcho, false when absent
};

// Adds the key's label unless the press is dropped (focused board, ignored key,
// mouse button without click echo) or the label is already listed.
[[nodiscard]] EchoState pressKey(EchoState state, const QString& keyName,
                                 const KeyLabelSource& labels, PressConditions when);

// Removes every entry equal to the key's label as it reads now; never filtered.
[[nodiscard]] EchoState releaseKey(EchoState state, const QString& keyName,
                                   const KeyLabelSource& labels);

// keys become the preview text or empty, modifiers stay; placement from settings.
[[nodiscard]] EchoState applyEchoSettings(EchoState state, const EchoSettings& settings);

// Both lists empty, placement kept.
[[nodiscard]] EchoState clearEcho(EchoState state);

// "" when nothing is held, else "[ " + modifiers then keys joined by "+" + " ]".
QString echoText(const EchoState& state);

} // namespace tovik
