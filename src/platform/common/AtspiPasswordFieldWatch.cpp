#include "platform/common/AtspiPasswordFieldWatch.h"

#include "core/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

namespace tovik {
namespace {

const QString kA11yBusService = QStringLiteral("org.a11y.Bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kFocusedEvent = QStringLiteral("object:state-changed:focused");
const QString kConnectionName = QStringLiteral("tovik-accessibility");

// ATSPI_ROLE_PASSWORD_TEXT of the AT-SPI role enumeration.
constexpr uint kRolePasswordText = 40;

} // namespace

void AtspiPasswordFieldWatch::start(Changed changed) {
    m_changed = std::move(changed);
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        reportUnavailable();
        return;
    }
    // The accessibility bus is a bus of its own; the session bus knows where.
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        kA11yBusService, QStringLiteral("/org/a11y/bus"), kA11yBusService,
        QStringLiteral("GetAddress"));
    auto* call = new QDBusPendingCallWatcher(session.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            &AtspiPasswordFieldWatch::onBusAddress);
}

void AtspiPasswordFieldWatch::onBusAddress(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QString> address = *call;
    if (address.isError() || address.value().isEmpty()) {
        reportUnavailable();
        return;
    }
    listen(address.value());
}

void AtspiPasswordFieldWatch::listen(const QString& address) {
    QDBusConnection bus = QDBusConnection::connectToBus(address, kConnectionName);
    if (!bus.isConnected()) {
        reportUnavailable();
        return;
    }
    m_bus = bus;
    // Any application, any object: the event's sender and path name it.
    const bool connected = m_bus->connect(
        QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
        QStringLiteral("StateChanged"), this, SLOT(onStateChanged(QDBusMessage)));
    if (!connected) {
        reportUnavailable();
        return;
    }
    registerFocusEvents(true);
}

// Toolkits send an event only once some listener has asked the registry for
// it. Registries before AT-SPI 2.46 take the event's name alone.
void AtspiPasswordFieldWatch::registerFocusEvents(bool withProperties) {
    QDBusMessage request = QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry,
                                                          QStringLiteral("RegisterEvent"));
    if (withProperties)
        request << kFocusedEvent << QStringList() << QString();
    else
        request << kFocusedEvent;
    auto* call = new QDBusPendingCallWatcher(m_bus->asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, withProperties](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (!done->isError())
                    return;
                if (withProperties) {
                    registerFocusEvents(false);
                    return;
                }
                qCDebug(lcPrivacy).noquote()
                    << "Accessibility registry refused focus events:" << done->error().message();
            });
}

void AtspiPasswordFieldWatch::onStateChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || args.at(0).toString() != QLatin1String("focused"))
        return;
    const bool gained = args.at(1).toInt() != 0;
    if (gained) {
        m_focusedSender = message.service();
        m_focusedPath = message.path();
        askRole(m_focusedSender, m_focusedPath);
        return;
    }
    // The object that had the focus lost it, and nothing accessible took it
    // over (yet): typing goes somewhere that is no password field we know of.
    if (message.service() == m_focusedSender && message.path() == m_focusedPath) {
        ++m_focusSerial;
        m_focusedSender.clear();
        m_focusedPath.clear();
        setActive(false);
    }
}

void AtspiPasswordFieldWatch::askRole(const QString& sender, const QString& path) {
    const quint64 serial = ++m_focusSerial;
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(sender, path, kAccessible, QStringLiteral("GetRole"));
    auto* call = new QDBusPendingCallWatcher(m_bus->asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, serial](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (serial != m_focusSerial)
                    return; // the focus has moved on since
                const QDBusPendingReply<uint> role = *done;
                setActive(!role.isError() && role.value() == kRolePasswordText);
            });
}

void AtspiPasswordFieldWatch::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    qCDebug(lcPrivacy).noquote() << (active ? "Password field focused" : "Password field left");
    if (m_changed)
        m_changed(active);
}

void AtspiPasswordFieldWatch::reportUnavailable() {
    qCWarning(lcPrivacy).noquote()
        << "Privacy guard: accessibility bus not available; password fields cannot be detected";
}

} // namespace tovik
