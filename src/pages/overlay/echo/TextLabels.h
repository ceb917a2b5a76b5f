#pragma once
// The "text" label style's labels of the keys that type no text: Enter, Tab,
// Backspace and Space as the symbols "⏎", "⇥", "⌫" and "␣" on every system;
// every other key as its key cap (KeycapLabels.h), so that chords read
// "Ctrl+Shift+T". Where the keyboard layout cannot be read no key types
// text, and the style shows the key caps with these four symbols.

#include "KeyLabels.h"

#include <span>

namespace tovik {

std::span<const KeyLabelRow> textLabels();

} // namespace tovik
