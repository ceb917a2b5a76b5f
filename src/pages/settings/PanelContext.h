#pragma once
// What every settings panel is given by the settings page: the shared page
// services. Panels are created afresh each time their tab is selected and
// read what they show from the settings model then.

namespace tovik {

class ActionShortcut;
class Catalogue;
class EchoPause;
class HostBus;
class Notifier;
class PlatformInfo;
class SettingsModel;
class SpotlightToggle;

struct PanelContext {
    HostBus& bus;
    SettingsModel& settings;
    Catalogue& catalogue;
    Notifier& notifier;
    PlatformInfo& platform;
    // The echo's pause and its shortcut; absent where nothing can pause.
    EchoPause* echoPause = nullptr;
    // The spotlight's switch and its shortcut; absent likewise.
    SpotlightToggle* spotlight = nullptr;
    // The break timer's shortcut; absent likewise.
    ActionShortcut* breakTimer = nullptr;
    // The still zoom's shortcut; absent likewise.
    ActionShortcut* zoom = nullptr;
};

} // namespace tovik
