#include "app/KeyboardSettingsSwitch.h"

#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

namespace tovik {

KeyboardSettingsSwitch::KeyboardSettingsSwitch(HostBus& bus, StoreService& stores, Follow follow)
    : m_settings(std::make_unique<SettingsModel>(bus, stores)) {
    if (const Result<KeyboardSettings> keyboard = m_settings->section<KeyboardSettings>())
        follow(keyboard.value());
    connect(m_settings.get(), &SettingsModel::keyboardChanged, this, std::move(follow));
}

KeyboardSettingsSwitch::~KeyboardSettingsSwitch() = default;

} // namespace tovik
