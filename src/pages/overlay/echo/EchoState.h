#pragma once
// What the echo bubble shows: the held modifier and key labels, and where and
// how large the bubble is drawn. A value type; the functions below each take a
// state and return the next one, so the owner always applies a change to its
// latest state.

#include "EchoHistory.h"
#include "EchoOptions.h"
#include "KeyLabels.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovik {

struct KeyboardSettings;

// A key held in the text style, with the label its press showed: its
// release cannot say what the press typed.
struct HeldLabel {
    QString keyName;
    QString label;
    bool operator==(const HeldLabel&) const = default;
};

struct EchoState {
    QStringList modifierKeys; // modifier labels, first pressed first, each once
    QStringList keys;         // other labels, first pressed first, each once
    double offsetX = 0;       // em to the right
    double offsetY = 0;       // em upward
    double scale = 1;
    EchoPosition position = EchoPosition::Bottom; // the bubble's place on the page
    QStringList heldModifiers; // key names of the modifiers held, first pressed first
    QString scrollLabel;       // the wheel's label among keys while it shows
    EchoHistory history;       // the chords of the "history" style
    QList<HeldLabel> heldLabels; // the text style's keys held, first pressed first

    bool operator==(const EchoState&) const = default;
};

bool isModifierKey(const QString& keyName);
// "NumLock", "VolumeUp", "VolumeDown" and every name containing "Unknown".
bool isIgnoredKey(const QString& keyName);
// The mouse buttons: "LClick", "RClick", "MClick".
bool isClickKey(const QString& keyName);

struct PressConditions {
    bool boardFocused = false;  // the user is typing into this board
    bool clickEcho = false;     // enableClickEcho, false when absent
    bool onlyShortcuts = false; // onlyShortcuts: see echoesAsShortcut()
    EchoStyle style = EchoStyle::Held;
    double nowMs = 0; // when the press came, for the history
};

// Adds the key's label unless the press is dropped (focused board, ignored key,
// mouse button without click echo, a plain key when only shortcuts are echoed)
// or the label is already listed. In the history style a key other than a
// modifier adds its chord to the history instead. In the text label style a
// key other than a modifier shows `typed`, the text its press carried, as
// TypedKeys.h says.
[[nodiscard]] EchoState pressKey(EchoState state, const QString& keyName,
                                 const KeyLabelSource& labels, PressConditions when,
                                 const std::optional<QString>& typed = std::nullopt);

// A notch of the mouse wheel, labelled scrollLabel ("Scroll ↓"): dropped
// like a mouse button; in the held style it replaces the wheel's previous
// label among the keys (until endScroll), in the history style it is a chord.
[[nodiscard]] EchoState scrollWheel(EchoState state, const QString& scrollLabel,
                                    PressConditions when);

// The wheel's label leaves the keys.
[[nodiscard]] EchoState endScroll(EchoState state);

// Removes every entry equal to the key's label as it reads now (in the text
// style, as its press showed it); never filtered.
[[nodiscard]] EchoState releaseKey(EchoState state, const QString& keyName,
                                   const KeyLabelSource& labels);

// keys become the preview text or empty, modifiers stay; placement from settings.
[[nodiscard]] EchoState applyEchoSettings(EchoState state, const KeyboardSettings& settings);

// Nothing held, shown or remembered; placement kept.
[[nodiscard]] EchoState clearEcho(EchoState state);

// "" when nothing is held, else "[ " + modifiers then keys joined by "+" + " ]".
QString echoText(const EchoState& state);

// What the bubble shows in a style. Held: echoText(), but nothing for
// modifiers alone unless one of them is a shortcut modifier when only
// shortcuts are echoed. History: the history's line, or the keys (the
// preview) while it has none.
QString shownText(const EchoState& state, EchoStyle style, bool onlyShortcuts);

} // namespace tovik
