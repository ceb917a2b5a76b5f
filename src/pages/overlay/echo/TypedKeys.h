#pragma once
// The "text" label style: a key shows the text it typed on the keyboard
// layout, which its press carries (KeyEvent::text), instead of its name.
//
// - Printable keys show their characters, without the Shift or AltGr that
//   chose them: "(" where the names style shows "Shift+9". A dead key or an
//   unfinished compose sequence shows nothing until it has typed.
// - In the history style typed text runs together ("for i in range(3):"),
//   Enter and Tab go into it as "⏎" and "⇥", and Backspace takes its last
//   character back (with nothing typed to take, it is the chord "⌫").
// - With Ctrl, Alt or Super held a key is a chord as in the other styles,
//   its letter as on its cap: "Ctrl+Shift+T".
// - A key that types no text is labelled as TextLabels.h says.
// The held style lists the same labels.

#include "EchoState.h"

#include <optional>

namespace tovik {

[[nodiscard]] EchoState pressTypedKey(EchoState state, const QString& keyName,
                                      const std::optional<QString>& typed,
                                      const KeyLabelSource& labels, const PressConditions& when);

// Removes the label the key's press showed; a key not held in this style
// removes its label as it reads now.
[[nodiscard]] EchoState releaseTypedKey(EchoState state, const QString& keyName,
                                        const KeyLabelSource& labels);

} // namespace tovik
