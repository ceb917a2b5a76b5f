#include "platform/common/DBusScreenLockWatch.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace tovik {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");

} // namespace

void DBusScreenLockWatch::start(Changed changed) {
    m_changed = std::move(changed);
    watchScreenSavers();
    watchLogind();
}

void DBusScreenLockWatch::watchScreenSavers() {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        qCDebug(lcPrivacy) << "No session bus: screen savers cannot be heard";
        return;
    }
    // From whichever name and path the desktop's screen saver uses.
    for (const char* interface : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"})
        session.connect(QString(), QString(), QLatin1String(interface),
                        QStringLiteral("ActiveChanged"), this,
                        SLOT(onScreenSaverActive(QDBusMessage)));
}

void DBusScreenLockWatch::onScreenSaverActive(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.isEmpty())
        return;
    m_screenSaverActive = args.at(0).toBool();
    update();
}

void DBusScreenLockWatch::watchLogind() {
    const QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected()) {
        qCDebug(lcPrivacy) << "No system bus: logind's lock hint cannot be heard";
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kLogind, QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"));
    ask << uint(QCoreApplication::applicationPid());
    auto* call = new QDBusPendingCallWatcher(system.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &DBusScreenLockWatch::onSessionPath);
}

void DBusScreenLockWatch::onSessionPath(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> path = *call;
    if (path.isError()) {
        qCDebug(lcPrivacy).noquote() << "No logind session:" << path.error().message();
        return;
    }
    m_sessionPath = path.value().path();
    QDBusConnection system = QDBusConnection::systemBus();
    system.connect(kLogind, m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                   SLOT(onSessionProperties(QDBusMessage)));
    // Locked already when we start: the hint as it stands.
    QDBusMessage ask = QDBusMessage::createMethodCall(kLogind, m_sessionPath, kProperties,
                                                      QStringLiteral("Get"));
    ask << kLogindSession << kLockedHint;
    auto* get = new QDBusPendingCallWatcher(system.asyncCall(ask), this);
    connect(get, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> hint = *done;
        if (hint.isError())
            return;
        m_lockedHint = hint.value().variant().toBool();
        update();
    });
}

void DBusScreenLockWatch::onSessionProperties(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || args.at(0).toString() != kLogindSession)
        return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(args.at(1));
    const auto hint = changed.constFind(kLockedHint);
    if (hint == changed.constEnd())
        return;
    m_lockedHint = hint->toBool();
    update();
}

void DBusScreenLockWatch::update() {
    const bool locked = m_screenSaverActive || m_lockedHint;
    if (locked == m_locked)
        return;
    m_locked = locked;
    qCDebug(lcPrivacy).noquote() << (locked ? "Session locked" : "Session unlocked");
    if (m_changed)
        m_changed(locked);
}

} // namespace tovik
