#pragma once
// Key names on macOS, from the virtual key code of a key-down, key-up or
// modifier-change event.

#include <QString>

namespace tovik {

// The name of the key with this virtual key code. The table names the letter,
// digit, punctuation, modifier, function and arrow keys of the main block;
// every other code is "Unknown(<virtualKeyCode>)" (the right Control key is
// "Unknown(62)", Home "Unknown(115)", keypad 0 "Unknown(82)").
QString macKeyName(unsigned virtualKeyCode);

} // namespace tovik
