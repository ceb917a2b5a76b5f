#pragma once
// What every settings panel is given by the settings page: the shared page
// services. Panels are created afresh each time their tab is selected and
// read what they show from the settings model then.

namespace tovik {

class Catalogue;
class HostBus;
class Notifier;
class PlatformInfo;
class SettingsModel;

struct PanelContext {
    HostBus& bus;
    SettingsModel& settings;
    Catalogue& catalogue;
    Notifier& notifier;
    PlatformInfo& platform;
};

} // namespace tovik
