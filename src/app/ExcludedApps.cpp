#include "app/ExcludedApps.h"

#include "app/PrivacyGuard.h"
#include "core/bus/BusCodec.h"
#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"

namespace tovik {

ExcludedApps::ExcludedApps(HostBus& bus, StoreService& stores, PrivacyGuard& guard,
                           std::unique_ptr<FocusedAppWatch> watch)
    : m_guard(guard), m_watch(std::move(watch)) {
    // Until the store is read, and when it cannot be, the default list holds.
    KeyboardSettings keyboard;
    SettingsStore store(bus, stores);
    if (const Result<Json> record = store.loadSettings(); record) {
        const auto section = record.value().find(Settings::Keys::keyboard);
        if (section != record.value().end())
            keyboard = KeyboardSettings::fromJson(*section);
    }
    m_excluded = keyboard.excludedApps;
    bus.listenApp(events::keyboardSettingsUpdated, this, [this](const Json& payload) {
        setExcluded(KeyboardSettings::fromJson(payload).excludedApps);
    });
    bus.registerCommand(commands::lastForeignApp, {}, [this] { return m_lastForeign; });
    m_watch->start([this](const FocusedApp& focused) { onFocus(focused); });
}

ExcludedApps::~ExcludedApps() = default;

void ExcludedApps::setExcluded(QStringList classes) {
    m_excluded = std::move(classes);
    update();
}

void ExcludedApps::onFocus(const FocusedApp& focused) {
    m_focused = focused;
    if (!focused.own && !focused.window.isEmpty())
        m_lastForeign = focused.window.name();
    update();
}

void ExcludedApps::update() {
    m_guard.set(PrivacyGuard::Source::ExcludedApp,
                !m_focused.own && matchesAny(m_focused.window, m_excluded));
}

} // namespace tovik
