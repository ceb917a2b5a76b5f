#pragma once
// Keeps the input listener's key text on exactly while the boards label keys
// with the text they type (key echo on, label style "text"), from the stored
// keyboard settings and every "keyboard-settings-updated" after them: the
// other styles never have the keyboard layout asked.

#include "app/KeyboardSettingsSwitch.h"

namespace tovik {

class InputListener;

class KeyTextSwitch : public KeyboardSettingsSwitch {
    Q_OBJECT
public:
    KeyTextSwitch(HostBus& bus, StoreService& stores, InputListener& input);

    static bool textShown(const KeyboardSettings& keyboard);
};

} // namespace tovik
