#pragma once
// What is printed on the keys, per OS type: the "keycaps" label style.
//
// Letters and digits as on the key (KeyA is "A", Num1 and Kp1 are "1"); the
// modifiers and the named keys as each system prints them (macOS its symbols,
// Linux and Windows words), left and right modifiers alike; mouse buttons by
// their catalogue texts. On Linux and Windows a key whose keyboards print a
// word of the interface language's own carries that word (KeycapNames.h). A
// key this table does not hold keeps its label of the "names" style
// (KeyLabels.h).

#include "KeyLabels.h"

#include <span>

namespace tovik {

std::span<const KeyLabelRow> keycapLabels();

} // namespace tovik
