#pragma once
// A locked session as the desktop announces it on D-Bus: the screen savers'
// ActiveChanged signal and GetActive answer (org.freedesktop.ScreenSaver,
// org.gnome.ScreenSaver) on the session bus, and logind's LockedHint of this
// session on the system bus. Locked while any of them says so. A bus or a
// service that is not there is passed over.
//
// Only the owner of a watched name is heard: any client of the session bus
// can emit an ActiveChanged signal, and one that says "unlocked" must not end
// the pause. Each service is asked for its state at start and whenever its
// name changes hands, so a lock that began before Tovik is seen too.

#include "platform/PrivacyWatch.h"

#include <QObject>
#include <QString>

#include <array>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace tovik {

class DBusScreenLockWatch : public QObject, public PrivacyWatch {
    Q_OBJECT
public:
    void start(Changed changed) override;

private slots:
    // QtDBus delivers bus signals to slots named by their signature only.
    void onScreenSaverActive(const QDBusMessage& message);
    void onSessionProperties(const QDBusMessage& message);

private:
    struct ScreenSaver {
        const char* name; // the well-known name, also its interface
        const char* path; // where GetActive is asked
        bool active = false;
    };

    void watchScreenSavers();
    void askScreenSaver(std::size_t index);
    void watchLogind();
    void onSessionPath(QDBusPendingCallWatcher* call);
    void update();

    Changed m_changed;
    std::array<ScreenSaver, 2> m_screenSavers{{
        {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
        {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    }};
    QString m_sessionPath;
    bool m_lockedHint = false;
    bool m_locked = false;
};

} // namespace tovik
