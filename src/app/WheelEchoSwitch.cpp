#include "app/WheelEchoSwitch.h"

#include "app/InputListener.h"
#include "pages/shared/Settings.h"

namespace tovik {

// A store that cannot be read leaves the wheel quiet, as by default.
WheelEchoSwitch::WheelEchoSwitch(HostBus& bus, StoreService& stores, InputListener& input)
    : KeyboardSettingsSwitch(bus, stores, [&input](const KeyboardSettings& keyboard) {
          input.setWheelEvents(wheelShown(keyboard));
      }) {}

bool WheelEchoSwitch::wheelShown(const KeyboardSettings& keyboard) {
    return keyboard.enableKeyboardEcho && keyboard.enableClickEcho && keyboard.enableWheelEcho;
}

} // namespace tovik
