#include "platform/common/DBusScreenLockWatch.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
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
    for (std::size_t i = 0; i < m_screenSavers.size(); ++i) {
        const QString name = QLatin1String(m_screenSavers[i].name);
        // Naming the service: the bus hands over only what its owner sends,
        // from whichever path the desktop's screen saver uses.
        session.connect(name, QString(), name, QStringLiteral("ActiveChanged"), this,
                        SLOT(onScreenSaverActive(QDBusMessage)));
        auto* owner = new QDBusServiceWatcher(name, session,
                                              QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this, i](const QString&, const QString&, const QString& newOwner) {
                    // What the last owner said no longer holds; the new one is asked.
                    m_screenSavers[i].active = false;
                    update();
                    if (!newOwner.isEmpty())
                        askScreenSaver(i);
                });
        askScreenSaver(i);
    }
}

void DBusScreenLockWatch::askScreenSaver(std::size_t index) {
    const ScreenSaver& saver = m_screenSavers[index];
    const QString name = QLatin1String(saver.name);
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        name, QLatin1String(saver.path), name, QStringLiteral("GetActive"));
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, index](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> active = *done;
        if (active.isError())
            return; // not there, or no such method at that path
        m_screenSavers[index].active = active.value();
        update();
    });
}

void DBusScreenLockWatch::onScreenSaverActive(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.isEmpty())
        return;
    for (ScreenSaver& saver : m_screenSavers) {
        if (message.interface() == QLatin1String(saver.name))
            saver.active = args.at(0).toBool();
    }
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
    bool locked = m_lockedHint;
    for (const ScreenSaver& saver : m_screenSavers)
        locked = locked || saver.active;
    if (locked == m_locked)
        return;
    m_locked = locked;
    qCDebug(lcPrivacy).noquote() << (locked ? "Session locked" : "Session unlocked");
    if (m_changed)
        m_changed(locked);
}

} // namespace tovik
