#include "app/WheelEchoSwitch.h"

#include "app/InputListener.h"
#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"

namespace tovik {

WheelEchoSwitch::WheelEchoSwitch(HostBus& bus, StoreService& stores, InputListener& input)
    : m_input(input) {
    // A store that cannot be read leaves the wheel quiet, as by default.
    SettingsStore store(bus, stores);
    if (const Result<Json> record = store.loadSettings(); record) {
        const auto keyboard = record.value().find(Settings::Keys::keyboard);
        if (keyboard != record.value().end())
            m_input.setWheelEvents(wheelShown(KeyboardSettings::fromJson(*keyboard)));
    }
    bus.listenApp(events::keyboardSettingsUpdated, this, [this](const Json& payload) {
        m_input.setWheelEvents(wheelShown(KeyboardSettings::fromJson(payload)));
    });
}

bool WheelEchoSwitch::wheelShown(const KeyboardSettings& keyboard) {
    return keyboard.enableKeyboardEcho && keyboard.enableClickEcho && keyboard.enableWheelEcho;
}

} // namespace tovik
