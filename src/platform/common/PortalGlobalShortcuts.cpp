#include "platform/common/PortalGlobalShortcuts.h"

#include "core/Logging.h"
#include "core/QuotedText.h"
#include "platform/common/PortalTrigger.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace tovik {
namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString kResponse = QStringLiteral("Response");

// a(sa{sv}): the shortcuts of BindShortcuts and of its answer.
using PortalShortcuts = QList<QPair<QString, QVariantMap>>;

// "session_handle" is an object path sent as a text by most portals.
QString sessionHandle(const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

QStringList triggersOf(const std::vector<QString>& triggers) {
    return QStringList(triggers.begin(), triggers.end());
}

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(std::unique_ptr<GlobalShortcuts> grabs,
                                             QDBusConnection bus, QString appId, QObject* parent)
    : GlobalShortcuts(parent), m_grabs(std::move(grabs)), m_bus(std::move(bus)),
      m_appId(std::move(appId)) {
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<PortalShortcuts>();
    connect(m_grabs.get(), &GlobalShortcuts::shortcutEvent, this,
            [this](const QString& accelerator, ShortcutState state) {
                if (m_mode != Mode::Portal)
                    emit shortcutEvent(accelerator, state);
            });
    // Once the start-up's own lines are out.
    QTimer::singleShot(0, this, &PortalGlobalShortcuts::registerApp);
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
    if (m_mode != Mode::Grabs)
        closeSession();
}

std::optional<size_t> PortalGlobalShortcuts::indexOf(const Accelerator& accelerator) const {
    for (size_t i = 0; i < m_shortcuts.size(); ++i) {
        if (m_shortcuts[i].parsed == accelerator)
            return i;
    }
    return std::nullopt;
}

Status PortalGlobalShortcuts::registerShortcut(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    if (!parsed)
        return parsed.status();
    if (indexOf(parsed.value()))
        return Error{
            QStringLiteral("shortcut \"%1\" is already registered").arg(quotedText(accelerator))};
    if (m_mode != Mode::Portal) {
        if (Status grabbed = m_grabs->registerShortcut(accelerator); !grabbed)
            return grabbed;
    }
    m_shortcuts.push_back({accelerator, parsed.value(), portalTrigger(parsed.value())});
    scheduleBind();
    return Status::ok();
}

Status PortalGlobalShortcuts::unregisterShortcut(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    if (!parsed)
        return parsed.status();
    const auto index = indexOf(parsed.value());
    if (!index)
        return Error{
            QStringLiteral("shortcut \"%1\" is not registered").arg(quotedText(accelerator))};
    if (m_mode != Mode::Portal) {
        if (Status released = m_grabs->unregisterShortcut(m_shortcuts[*index].accelerator);
            !released)
            return released;
    }
    m_shortcuts.erase(m_shortcuts.begin() + qsizetype(*index));
    scheduleBind();
    return Status::ok();
}

bool PortalGlobalShortcuts::isRegistered(const QString& accelerator) const {
    const auto parsed = parseAccelerator(accelerator);
    return parsed && indexOf(parsed.value());
}

// Names us to the portal by our desktop file, as a program outside a
// sandbox must before its first portal call. A portal without the registry
// (older ones) guesses the name itself; that is no reason to do without it.
void PortalGlobalShortcuts::registerApp() {
    if (!m_bus.isConnected()) {
        fallBack(QStringLiteral("no session bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortal, kPortalPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
        QStringLiteral("Register"));
    call << m_appId << QVariantMap();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (done->isError())
                    qCDebug(lcHost).noquote()
                        << "Global shortcuts: no portal registry:" << done->error().name();
                askVersion();
            });
}

// The interface's version says whether the portal offers it at all.
void PortalGlobalShortcuts::askVersion() {
    if (m_mode == Mode::Grabs)
        return;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kPortal, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << kShortcutsInterface << QStringLiteral("version");
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> version = *done;
        if (m_mode == Mode::Grabs)
            return;
        if (version.isError()) {
            fallBack(
                QStringLiteral("the desktop portal offers none (%1)").arg(version.error().name()));
            return;
        }
        if (version.value().variant().toUInt() < 1) {
            fallBack(QStringLiteral("the desktop portal offers none (version 0)"));
            return;
        }
        m_portalFound = true;
        watchPortal();
        scheduleBind();
    });
}

// Only the portal's owner is heard: any client of the bus could send an
// Activated signal.
void PortalGlobalShortcuts::watchPortal() {
    m_bus.connect(kPortal, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
    m_bus.connect(kPortal, kPortalPath, kShortcutsInterface, QStringLiteral("Deactivated"), this,
                  SLOT(onDeactivated(QDBusMessage)));
    // A portal that restarts has forgotten our session.
    auto* owner =
        new QDBusServiceWatcher(kPortal, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this] { fallBack(QStringLiteral("the desktop portal left the session bus")); });
}

void PortalGlobalShortcuts::scheduleBind() {
    if (m_mode == Mode::Grabs || !m_portalFound)
        return;
    if (m_step != Step::None) {
        m_changedMeanwhile = true;
        return;
    }
    if (m_bindQueued)
        return;
    m_bindQueued = true;
    QTimer::singleShot(0, this, &PortalGlobalShortcuts::bind);
}

void PortalGlobalShortcuts::bind() {
    m_bindQueued = false;
    if (m_mode == Mode::Grabs)
        return;
    m_changedMeanwhile = false;
    closeSession();
    if (!m_shortcuts.empty())
        createSession();
}

QString PortalGlobalShortcuts::nextRequestToken() {
    return QStringLiteral("tovik%1").arg(++m_tokens);
}

// Listens for the Response before asking: the portal may answer before the
// call's reply reaches us. The request's path is made of our bus name and
// the token (org.freedesktop.portal.Request).
void PortalGlobalShortcuts::request(Step step, const QDBusMessage& call, const QString& token) {
    const QString sender = m_bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    m_requestPath = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    m_bus.connect(kPortal, m_requestPath, kRequestInterface, kResponse, this,
                  SLOT(onResponse(QDBusMessage)));
    m_step = step;

    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const QString method = call.member();
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> handle = *done;
                if (m_mode == Mode::Grabs)
                    return;
                if (handle.isError()) {
                    forgetRequest();
                    fallBack(QStringLiteral("the desktop portal refused %1 (%2)")
                                 .arg(method, handle.error().name()));
                    return;
                }
                // A portal older than handle_token chooses the path itself.
                if (handle.value().path() != m_requestPath && !m_requestPath.isEmpty()) {
                    const Step awaited = m_step;
                    forgetRequest();
                    m_requestPath = handle.value().path();
                    m_step = awaited;
                    m_bus.connect(kPortal, m_requestPath, kRequestInterface, kResponse, this,
                                  SLOT(onResponse(QDBusMessage)));
                }
            });
}

void PortalGlobalShortcuts::forgetRequest() {
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(kPortal, m_requestPath, kRequestInterface, kResponse, this,
                         SLOT(onResponse(QDBusMessage)));
    m_requestPath.clear();
    m_step = Step::None;
}

void PortalGlobalShortcuts::createSession() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcutsInterface,
                                                       QStringLiteral("CreateSession"));
    const QString token = nextRequestToken();
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), token}};
    request(Step::Session, call, token);
}

void PortalGlobalShortcuts::bindShortcuts() {
    PortalShortcuts shortcuts;
    for (const Shortcut& shortcut : m_shortcuts) {
        shortcuts.append({shortcut.trigger,
                          {{QStringLiteral("description"), shortcut.parsed.text()},
                           {QStringLiteral("preferred_trigger"), shortcut.trigger}}});
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcutsInterface,
                                                       QStringLiteral("BindShortcuts"));
    const QString token = nextRequestToken();
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(Step::Bind, call, token);
}

void PortalGlobalShortcuts::onResponse(const QDBusMessage& message) {
    if (m_mode == Mode::Grabs || message.path() != m_requestPath)
        return;
    const Step step = m_step;
    forgetRequest();
    const QList<QVariant> args = message.arguments();
    const uint code = args.isEmpty() ? 2 : args.at(0).toUInt();
    const QVariantMap results =
        args.size() > 1 ? qdbus_cast<QVariantMap>(args.at(1)) : QVariantMap();
    const char* what = step == Step::Session ? "a session" : "the shortcuts";
    if (code != 0) {
        fallBack(QStringLiteral("the desktop portal refused %1 (response %2)")
                     .arg(QLatin1String(what))
                     .arg(code));
        return;
    }
    if (step == Step::Session) {
        m_session = sessionHandle(results);
        if (m_session.isEmpty())
            fallBack(QStringLiteral("the desktop portal gave no session"));
        else
            bindShortcuts();
    } else {
        onBound(results.value(QStringLiteral("shortcuts")));
    }
}

void PortalGlobalShortcuts::onBound(const QVariant& bound) {
    std::vector<QString> boundIds;
    for (const auto& [id, properties] : qdbus_cast<PortalShortcuts>(bound))
        boundIds.push_back(id);
    std::vector<QString> missing;
    for (const Shortcut& shortcut : m_shortcuts) {
        if (std::find(boundIds.begin(), boundIds.end(), shortcut.trigger) == boundIds.end())
            missing.push_back(shortcut.trigger);
    }
    if (m_mode == Mode::Waiting) {
        // Over X11 windows a grab would fire besides the portal's shortcut.
        for (const Shortcut& shortcut : m_shortcuts)
            warnIfFailed(m_grabs->unregisterShortcut(shortcut.accelerator), lcHost,
                         u"Releasing a key grab");
        m_mode = Mode::Portal;
    }
    qCInfo(lcHost).noquote() << QStringLiteral("Global shortcuts: the desktop portal holds ") +
                                    triggersOf(boundIds).join(QStringLiteral(", "));
    if (!missing.empty())
        qCWarning(lcHost).noquote()
            << QStringLiteral("Global shortcuts: the desktop portal did not bind ") +
                   triggersOf(missing).join(QStringLiteral(", "));
    if (m_changedMeanwhile)
        scheduleBind();
}

void PortalGlobalShortcuts::closeSession() {
    if (m_session.isEmpty())
        return;
    m_bus.send(QDBusMessage::createMethodCall(kPortal, m_session, kSessionInterface,
                                              QStringLiteral("Close")));
    m_session.clear();
}

void PortalGlobalShortcuts::fallBack(const QString& reason) {
    if (m_mode == Mode::Grabs)
        return;
    const bool regrab = m_mode == Mode::Portal;
    m_mode = Mode::Grabs;
    forgetRequest();
    closeSession();
    qCWarning(lcHost).noquote()
        << QStringLiteral("Global shortcuts: %1; they are X11 key grabs, which fire only while "
                          "an X11 window has the focus")
               .arg(reason);
    if (!regrab)
        return;
    for (auto it = m_shortcuts.begin(); it != m_shortcuts.end();) {
        if (Status grabbed = m_grabs->registerShortcut(it->accelerator); !grabbed) {
            qCWarning(lcHost).noquote() << QStringLiteral("Global shortcuts: ") + grabbed.error();
            it = m_shortcuts.erase(it);
        } else {
            ++it;
        }
    }
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage& message) {
    onActive(message, ShortcutState::Pressed);
}

void PortalGlobalShortcuts::onDeactivated(const QDBusMessage& message) {
    onActive(message, ShortcutState::Released);
}

void PortalGlobalShortcuts::onActive(const QDBusMessage& message, ShortcutState state) {
    const QList<QVariant> args = message.arguments();
    if (m_mode != Mode::Portal || args.size() < 2 ||
        args.at(0).value<QDBusObjectPath>().path() != m_session)
        return;
    const QString id = args.at(1).toString();
    for (const Shortcut& shortcut : m_shortcuts) {
        if (shortcut.trigger == id) {
            const QString accelerator = shortcut.accelerator;
            emit shortcutEvent(accelerator, state);
            return;
        }
    }
}

} // namespace tovik
