#pragma once
// Keeps something of the host in step with the keyboard settings: runs
// `follow` with the stored section and with every
// "keyboard-settings-updated" after it. A store that cannot be read runs
// nothing, which leaves what the defaults chose.

#include <QObject>

#include <functional>
#include <memory>

namespace tovik {

class HostBus;
class SettingsModel;
class StoreService;
struct KeyboardSettings;

class KeyboardSettingsSwitch : public QObject {
    Q_OBJECT
public:
    using Follow = std::function<void(const KeyboardSettings&)>;

    KeyboardSettingsSwitch(HostBus& bus, StoreService& stores, Follow follow);
    ~KeyboardSettingsSwitch() override;

private:
    std::unique_ptr<SettingsModel> m_settings;
};

} // namespace tovik
