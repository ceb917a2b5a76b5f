#pragma once
// Keeps the input listener's wheel events on exactly while a board would show
// them (key echo, click echo and the wheel echo all on), from the stored
// keyboard settings and every "keyboard-settings-updated" after them.

#include <QObject>

#include <memory>

namespace tovik {

class HostBus;
class InputListener;
class SettingsModel;
class StoreService;
struct KeyboardSettings;

class WheelEchoSwitch : public QObject {
    Q_OBJECT
public:
    WheelEchoSwitch(HostBus& bus, StoreService& stores, InputListener& input);
    ~WheelEchoSwitch() override;

    static bool wheelShown(const KeyboardSettings& keyboard);

private:
    InputListener& m_input;
    std::unique_ptr<SettingsModel> m_settings;
};

} // namespace tovik
