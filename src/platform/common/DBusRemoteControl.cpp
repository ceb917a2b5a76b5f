#include "platform/common/DBusRemoteControl.h"

#include "core/Logging.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <functional>

// The interface file is a resource of a static library: only a reference
// made at global scope, where its initialiser is declared, pulls it in.
static void initInterfaceResource() {
    Q_INIT_RESOURCE(RemoteControlInterface);
}

namespace tovik {

const QString DBusRemoteControl::kService = QStringLiteral("com.zelkat.Tovik");
const QString DBusRemoteControl::kPath = QStringLiteral("/com/zelkat/Tovik");
const QString DBusRemoteControl::kInterface = QStringLiteral("com.zelkat.Tovik");

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

struct Method {
    const char* name;
    const char* signature; // of the arguments in
    std::function<void(RemoteActions&, const QVariantList&)> run;
};

const std::vector<Method>& methods() {
    static const std::vector<Method> table = {
        {"ToggleDrawing", "", [](RemoteActions& a, const QVariantList&) { a.toggleDrawing(); }},
        {"ShowSettings", "", [](RemoteActions& a, const QVariantList&) { a.showSettings(); }},
        {"Quit", "", [](RemoteActions& a, const QVariantList&) { a.quit(); }},
        {"SetEchoPaused", "b",
         [](RemoteActions& a, const QVariantList& args) { a.setEchoPaused(args.at(0).toBool()); }},
        {"ToggleSpotlight", "", [](RemoteActions& a, const QVariantList&) { a.toggleSpotlight(); }},
        {"ToggleZoom", "", [](RemoteActions& a, const QVariantList&) { a.toggleZoom(); }},
        {"StartBreakTimer", "", [](RemoteActions& a, const QVariantList&) { a.startBreakTimer(); }},
    };
    return table;
}

struct Property {
    const char* name;
    const char* signature;
    std::function<QVariant(const RemoteActions&)> read;
};

const std::vector<Property>& properties() {
    static const std::vector<Property> table = {
        {"EchoPaused", "b", [](const RemoteActions& a) { return QVariant(a.echoPaused()); }},
        {"DrawingMonitors", "au",
         [](const RemoteActions& a) {
             const std::vector<std::uint32_t> monitors = a.drawingMonitors();
             return QVariant::fromValue(QList<uint>(monitors.begin(), monitors.end()));
         }},
    };
    return table;
}

const Property* findProperty(const QString& name) {
    const auto& table = properties();
    const auto it = std::find_if(table.begin(), table.end(), [&name](const Property& p) {
        return name == QLatin1String(p.name);
    });
    return it == table.end() ? nullptr : &*it;
}

void answer(const QDBusConnection& connection, const QDBusMessage& call,
            const QDBusMessage& reply) {
    if (call.isReplyRequired())
        connection.send(reply);
}

void refuse(const QDBusConnection& connection, const QDBusMessage& call, QDBusError::ErrorType type,
            const QString& text) {
    answer(connection, call, call.createErrorReply(type, text));
}

QString wrongArguments(const QDBusMessage& call, const char* expected) {
    return QStringLiteral("%1 takes the arguments \"%2\", not \"%3\"")
        .arg(call.member(), QLatin1String(expected), call.signature());
}

} // namespace

DBusRemoteControl::DBusRemoteControl() : DBusRemoteControl(QDBusConnection::sessionBus()) {}

DBusRemoteControl::DBusRemoteControl(const QDBusConnection& connection)
    : m_connection(connection) {}

DBusRemoteControl::~DBusRemoteControl() {
    if (!m_offered)
        return;
    m_connection.unregisterService(kService);
    m_connection.unregisterObject(kPath);
}

void DBusRemoteControl::start(RemoteActions& actions) {
    m_actions = &actions;
    if (!m_connection.isConnected()) {
        qCWarning(lcHost).noquote()
            << "No session bus: the D-Bus control" << kService << "is not offered";
        return;
    }
    // The object first: whoever sees the name appear finds it there.
    if (!m_connection.registerVirtualObject(kPath, this)) {
        qCWarning(lcHost).noquote() << "The D-Bus object" << kPath << "cannot be offered";
        return;
    }
    if (!m_connection.registerService(kService)) {
        m_connection.unregisterObject(kPath);
        qCWarning(lcHost).noquote()
            << "The session bus name" << kService << "is taken: the D-Bus control is not offered";
        return;
    }
    m_offered = true;
    for (const Property& property : properties())
        m_announced[QLatin1String(property.name)] = property.read(actions);
    qCDebug(lcHost).noquote() << "D-Bus control offered as" << kService;
}

void DBusRemoteControl::echoPausedChanged() {
    propertyChanged("EchoPaused");
}

void DBusRemoteControl::drawingMonitorsChanged() {
    propertyChanged("DrawingMonitors");
}

void DBusRemoteControl::propertyChanged(const char* name) {
    if (!m_offered)
        return;
    const Property* property = findProperty(QLatin1String(name));
    const QVariant value = property->read(*m_actions);
    QVariant& announced = m_announced[QLatin1String(name)];
    if (announced == value)
        return;
    announced = value;
    QDBusMessage changed =
        QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    changed << kInterface << QVariantMap{{QLatin1String(name), value}} << QStringList();
    m_connection.send(changed);
}

QString DBusRemoteControl::interfaceFile() {
    initInterfaceResource();
    QFile file(QStringLiteral(":/dbus/com.zelkat.Tovik.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString DBusRemoteControl::introspect(const QString&) const {
    // The interface element of the file: the bus adds the node around it
    // and the standard interfaces.
    static const QString element = [] {
        const QString file = interfaceFile();
        const qsizetype begin = file.indexOf(QLatin1String("<interface "));
        const QString close = QStringLiteral("</interface>");
        const qsizetype end = file.lastIndexOf(close);
        if (begin < 0 || end < begin)
            return QString();
        return file.mid(begin, end + close.size() - begin) + QLatin1Char('\n');
    }();
    return element;
}

std::vector<DBusRemoteControl::Member> DBusRemoteControl::members() {
    std::vector<Member> all;
    for (const Method& method : methods())
        all.push_back(
            {Member::Kind::Method, QLatin1String(method.name), QLatin1String(method.signature)});
    for (const Property& property : properties())
        all.push_back({Member::Kind::Property, QLatin1String(property.name),
                       QLatin1String(property.signature)});
    return all;
}

bool DBusRemoteControl::handleMessage(const QDBusMessage& message,
                                      const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage || !m_actions || message.path() != kPath)
        return false;
    if (message.interface() == kProperties)
        return answerPropertiesCall(message, connection);
    return answerOwnCall(message, connection);
}

bool DBusRemoteControl::answerOwnCall(const QDBusMessage& call, const QDBusConnection& connection) {
    const bool ours = call.interface() == kInterface;
    if (!ours && !call.interface().isEmpty())
        return false; // the bus answers Introspectable and Peer
    const auto& table = methods();
    const auto it = std::find_if(table.begin(), table.end(), [&call](const Method& m) {
        return call.member() == QLatin1String(m.name);
    });
    if (it == table.end()) {
        if (!ours)
            return false;
        refuse(connection, call, QDBusError::UnknownMethod,
               QStringLiteral("No method %1 in %2").arg(call.member(), kInterface));
        return true;
    }
    if (call.signature() != QLatin1String(it->signature)) {
        refuse(connection, call, QDBusError::InvalidArgs, wrongArguments(call, it->signature));
        return true;
    }
    answer(connection, call, call.createReply());
    // Run from the event loop, after the answer has gone: an action may
    // end the process, or wait on a bus itself.
    QTimer::singleShot(0, this,
                       [this, run = it->run, args = call.arguments()] { run(*m_actions, args); });
    return true;
}

bool DBusRemoteControl::answerPropertiesCall(const QDBusMessage& call,
                                             const QDBusConnection& connection) {
    const QString member = call.member();
    const QVariantList args = call.arguments();
    const char* expected = member == QLatin1String("Get")      ? "ss"
                           : member == QLatin1String("GetAll") ? "s"
                           : member == QLatin1String("Set")    ? "ssv"
                                                               : nullptr;
    if (!expected)
        return false;
    if (call.signature() != QLatin1String(expected)) {
        refuse(connection, call, QDBusError::InvalidArgs, wrongArguments(call, expected));
        return true;
    }
    const QString interface = args.at(0).toString();
    if (interface != kInterface) {
        refuse(connection, call, QDBusError::UnknownInterface,
               QStringLiteral("No properties of %1 here").arg(interface));
        return true;
    }
    if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        for (const Property& property : properties())
            all.insert(QLatin1String(property.name), property.read(*m_actions));
        answer(connection, call, call.createReply(QVariant(all)));
        return true;
    }
    const QString name = args.at(1).toString();
    const Property* property = findProperty(name);
    if (!property) {
        refuse(connection, call, QDBusError::UnknownProperty,
               QStringLiteral("No property %1 in %2").arg(name, kInterface));
        return true;
    }
    if (member == QLatin1String("Set")) {
        refuse(connection, call, QDBusError::PropertyReadOnly,
               QStringLiteral("%1 is read-only").arg(name));
        return true;
    }
    answer(connection, call,
           call.createReply(QVariant::fromValue(QDBusVariant(property->read(*m_actions)))));
    return true;
}

} // namespace tovik
