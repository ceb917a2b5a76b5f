#pragma once
// The language the settings page starts in: the stored choice, else the
// system's locale (stored from then on), else "zh-CN".

#include <QString>

namespace tovik {

class HostBus;
class SettingsModel;

// Returns the non-empty stored `language` as it is. Otherwise asks the host
// for the system locale ("os_locale"), logs "Detected system locale:", maps
// it, stores it with an update that holds only `language` (which announces
// "language-updated") and returns it. Without a locale, or after a failure
// (logged as "Failed to get initial language:"), returns "zh-CN".
QString getInitialLanguage(SettingsModel& settings, HostBus& bus);

} // namespace tovik
