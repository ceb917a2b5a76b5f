#include "app/KeyTextSwitch.h"

#include "app/InputListener.h"
#include "pages/shared/Settings.h"

namespace tovik {

// A store that cannot be read leaves the text off, as by default.
KeyTextSwitch::KeyTextSwitch(HostBus& bus, StoreService& stores, InputListener& input)
    : KeyboardSettingsSwitch(bus, stores, [&input](const KeyboardSettings& keyboard) {
          input.setKeyText(textShown(keyboard));
      }) {}

bool KeyTextSwitch::textShown(const KeyboardSettings& keyboard) {
    return keyboard.enableKeyboardEcho && keyboard.labelStyle == LabelStyle::Text;
}

} // namespace tovik
