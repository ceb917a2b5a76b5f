#pragma once
// A locked session as the desktop announces it on D-Bus: the screen savers'
// ActiveChanged signal (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver)
// on the session bus, and logind's LockedHint of this session on the system
// bus. Locked while either says so. A bus that is not there is passed over.

#include "platform/PrivacyWatch.h"

#include <QObject>
#include <QString>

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
    void watchScreenSavers();
    void watchLogind();
    void onSessionPath(QDBusPendingCallWatcher* call);
    void update();

    Changed m_changed;
    QString m_sessionPath;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;
    bool m_locked = false;
};

} // namespace tovik
