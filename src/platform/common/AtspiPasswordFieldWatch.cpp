#include "platform/common/AtspiPasswordFieldWatch.h"

#include "core/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>

#include <memory>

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
// An application that takes longer to name a role is not waited for.
constexpr int kAnswerTimeoutMs = 500;
// Senders whose latest event may wait behind their question; an event past
// that is passed over, and the watch engages until the keyboard's own
// application says otherwise.
constexpr int kMaxWaitingSenders = 64;

} // namespace

AtspiPasswordFieldWatch::AtspiPasswordFieldWatch(KeyboardProcess keyboardProcess)
    : m_keyboardProcess(std::move(keyboardProcess)) {}

void AtspiPasswordFieldWatch::setUnsureHandler(Changed unsure) {
    m_unsureChanged = std::move(unsure);
}

void AtspiPasswordFieldWatch::start(Changed changed) {
    m_changed = std::move(changed);
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        reportUnavailable();
        return;
    }
    // A launcher that starts again brings a new accessibility bus.
    m_busOwner = new QDBusServiceWatcher(kA11yBusService, session,
                                         QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_busOwner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                onBusOwnerChanged(newOwner);
            });
    askBusAddress();
}

void AtspiPasswordFieldWatch::askBusAddress() {
    // The accessibility bus is a bus of its own; the session bus knows where.
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        kA11yBusService, QStringLiteral("/org/a11y/bus"), kA11yBusService,
        QStringLiteral("GetAddress"));
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            &AtspiPasswordFieldWatch::onBusAddress);
}

void AtspiPasswordFieldWatch::onBusOwnerChanged(const QString& newOwner) {
    if (m_bus) {
        m_bus->disconnect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                          QStringLiteral("StateChanged"), this,
                          SLOT(onStateChanged(QDBusMessage)));
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_bus.reset();
        // Questions to the old bus will not be answered there.
        m_asking.clear();
        m_waiting.clear();
        updateUnsure();
    }
    if (newOwner.isEmpty())
        return; // a password field that had the focus stays guarded until heard again
    if (!m_restartSaid) {
        m_restartSaid = true;
        qCWarning(lcPrivacy).noquote()
            << "Privacy guard: the accessibility bus started again; listening to the new one";
    }
    askBusAddress();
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
    // A name of its own per connection: the one of a bus gone may linger.
    m_connectionName = kConnectionName + QString::number(++m_connections);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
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
    const FocusEvent event{message.service(), message.path(), args.at(1).toInt() != 0};
    // Another object losing the focus says nothing about the one that has it.
    if (!event.gained && (event.sender != m_focusedSender || event.path != m_focusedPath))
        return;
    if (m_asking.contains(event.sender)) {
        // Only its latest event counts once the question out is answered.
        if (!m_waiting.contains(event.sender) && m_waiting.size() >= kMaxWaitingSenders) {
            m_passwordPid.reset();
            setActive(true);
            return;
        }
        m_waiting.insert(event.sender, event);
        return;
    }
    ask(event);
}

void AtspiPasswordFieldWatch::ask(const FocusEvent& event) {
    if (m_asking.size() >= kMaxWaitingSenders) {
        m_passwordPid.reset();
        setActive(true);
        return;
    }
    m_asking.insert(event.sender);
    updateUnsure();
    auto answers = std::make_shared<Answers>();
    answers->awaited = event.gained ? 2 : 1;
    auto done = [this, event, answers] {
        if (--answers->awaited == 0)
            answered(event, *answers);
    };
    // Which process sent it, as the bus daemon saw it connect.
    const QDBusMessage askPid = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    auto* pidCall = new QDBusPendingCallWatcher(
        m_bus->asyncCall(QDBusMessage(askPid) << event.sender, kAnswerTimeoutMs), this);
    connect(pidCall, &QDBusPendingCallWatcher::finished, this,
            [answers, done](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> pid = *call;
                if (!pid.isError())
                    answers->pid = qint64(pid.value());
                done();
            });
    if (!event.gained)
        return;
    const QDBusMessage askRole =
        QDBusMessage::createMethodCall(event.sender, event.path, kAccessible, QStringLiteral("GetRole"));
    auto* roleCall = new QDBusPendingCallWatcher(m_bus->asyncCall(askRole, kAnswerTimeoutMs), this);
    connect(roleCall, &QDBusPendingCallWatcher::finished, this,
            [answers, done](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> role = *call;
                if (!role.isError())
                    answers->role = role.value();
                done();
            });
}

void AtspiPasswordFieldWatch::answered(const FocusEvent& event, const Answers& answers) {
    if (!m_asking.remove(event.sender))
        return; // asked on a bus that has gone since
    weigh(event, answers);
    const auto next = m_waiting.constFind(event.sender);
    if (next != m_waiting.constEnd()) {
        const FocusEvent latest = *next;
        m_waiting.erase(next);
        ask(latest);
        return;
    }
    updateUnsure();
}

void AtspiPasswordFieldWatch::weigh(const FocusEvent& event, const Answers& answers) {
    const std::optional<qint64> keyboard =
        m_keyboardProcess ? m_keyboardProcess() : std::optional<qint64>();
    FocusClaim claim{event.gained && answers.role == kRolePasswordText, answers.pid, keyboard,
                     m_passwordPid};
    // The keyboard's own application that cannot name the role: in doubt.
    if (event.gained && !answers.role && answers.pid && answers.pid == keyboard)
        claim.password = true;
    if (event.gained) {
        m_focusedSender = event.sender;
        m_focusedPath = event.path;
    } else {
        m_focusedSender.clear();
        m_focusedPath.clear();
    }
    switch (judge(claim)) {
    case FocusVerdict::Engage:
        m_passwordPid = answers.pid;
        setActive(true);
        return;
    case FocusVerdict::Clear:
        m_passwordPid.reset();
        setActive(false);
        return;
    case FocusVerdict::Keep:
        return;
    }
}

void AtspiPasswordFieldWatch::updateUnsure() {
    const bool unsure = !m_asking.isEmpty();
    if (unsure == m_unsure)
        return;
    m_unsure = unsure;
    if (m_unsureChanged)
        m_unsureChanged(unsure);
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
