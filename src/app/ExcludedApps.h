#pragma once
// Holds the echo back while a window of an excluded application has the
// focus: the stored "excludedApps" of the keyboard section, and every
// "keyboard-settings-updated" after it, matched against the focused window's
// class (PrivacyGuard::Source::ExcludedApp).
//
// It also remembers the last application other than this one that had the
// focus, for the Keyboard panel's button that excludes it: by the time the
// user presses that button, the settings window has the focus.
//   "last_foreign_app" -> the class name, or null when none was seen.

#include "platform/FocusedAppWatch.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovik {

class HostBus;
class PrivacyGuard;
class StoreService;

class ExcludedApps : public QObject {
    Q_OBJECT
public:
    ExcludedApps(HostBus& bus, StoreService& stores, PrivacyGuard& guard,
                 std::unique_ptr<FocusedAppWatch> watch);
    ~ExcludedApps() override;

    std::optional<QString> lastForeignApp() const { return m_lastForeign; }

private:
    void setExcluded(QStringList classes);
    void onFocus(const FocusedApp& focused);
    void update();

    PrivacyGuard& m_guard;
    std::unique_ptr<FocusedAppWatch> m_watch;
    QStringList m_excluded;
    FocusedApp m_focused;
    std::optional<QString> m_lastForeign;
};

} // namespace tovik
