#pragma once
// Keeps the input listener's wheel events on exactly while a board would show
// them (key echo, click echo and the wheel echo all on), from the stored
// keyboard settings and every "keyboard-settings-updated" after them.

#include "app/KeyboardSettingsSwitch.h"

namespace tovik {

class InputListener;

class WheelEchoSwitch : public KeyboardSettingsSwitch {
    Q_OBJECT
public:
    WheelEchoSwitch(HostBus& bus, StoreService& stores, InputListener& input);

    static bool wheelShown(const KeyboardSettings& keyboard);
};

} // namespace tovik
