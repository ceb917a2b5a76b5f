#include "app/WheelEchoSwitch.h"

#include "app/InputListener.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

namespace tovik {

WheelEchoSwitch::WheelEchoSwitch(HostBus& bus, StoreService& stores, InputListener& input)
    : m_input(input), m_settings(std::make_unique<SettingsModel>(bus, stores)) {
    // A store that cannot be read leaves the wheel quiet, as by default.
    if (const Result<KeyboardSettings> keyboard = m_settings->section<KeyboardSettings>())
        m_input.setWheelEvents(wheelShown(keyboard.value()));
    connect(m_settings.get(), &SettingsModel::keyboardChanged, this,
            [this](const KeyboardSettings& keyboard) {
                m_input.setWheelEvents(wheelShown(keyboard));
            });
}

WheelEchoSwitch::~WheelEchoSwitch() = default;

bool WheelEchoSwitch::wheelShown(const KeyboardSettings& keyboard) {
    return keyboard.enableKeyboardEcho && keyboard.enableClickEcho && keyboard.enableWheelEcho;
}

} // namespace tovik
