#include "core/bus/HostBus.h"

#include "core/Logging.h"

#include <QThread>

#include <memory>
#include <optional>

namespace tovik {
namespace {

const char* typeName(ArgSpec::Type type) {
    switch (type) {
    case ArgSpec::Type::Boolean: return "boolean";
    case ArgSpec::Type::Number: return "number";
    case ArgSpec::Type::String: return "string";
    case ArgSpec::Type::Object: return "object";
    case ArgSpec::Type::Array: return "array";
    }
    return "value";
}

bool hasType(const Json& value, ArgSpec::Type type) {
    switch (type) {
    case ArgSpec::Type::Boolean: return value.is_boolean();
    case ArgSpec::Type::Number: return value.is_number();
    case ArgSpec::Type::String: return value.is_string();
    case ArgSpec::Type::Object: return value.is_object();
    case ArgSpec::Type::Array: return value.is_array();
    }
    return false;
}

QString describe(const EventTarget& target) {
    return target.isAll() ? QStringLiteral("all") : target.windowLabel;
}

// The bus log shows that a key went by, not which: the desktop hook's key
// events carry everything the user types, passwords too.
Json loggedPayload(const QString& event, const Json& payload) {
    const bool typedKey = event == events::keyPress.name || event == events::keyRelease.name;
    if (!typedKey || keyNamesLogged() || !payload.is_object() || !payload.contains("key"))
        return payload;
    Json redacted = payload;
    redacted["key"] = "<redacted>";
    if (redacted.contains("text"))
        redacted["text"] = "<redacted>";
    return redacted;
}

} // namespace

HostBus::HostBus(QObject* parent) : QObject(parent) {}

void HostBus::registerCommand(const QString& name, std::vector<ArgSpec> required,
                              CommandHandler handler) {
    addCommand(name, std::move(required),
               [handler = std::move(handler)](const BusPayload& args, PayloadReply reply) {
                   handler(args.json().is_null() ? Json::object() : args.json(),
                           [reply = std::move(reply)](CommandResult answer) {
                               if (answer)
                                   reply(BusPayload(std::move(answer.value())));
                               else
                                   reply(Error{answer.error()});
                           });
               });
}

void HostBus::addCommand(const QString& name, std::vector<ArgSpec> required,
                         PayloadHandler handler) {
    m_commands[name] = Registered{std::move(required), std::move(handler)};
}

void HostBus::logUnreadable(const QString& event, const QString& problem) {
    qCDebug(lcBus).noquote() << QStringLiteral("event %1 not delivered to a listener: %2")
                                    .arg(event, problem);
}

QString HostBus::checkArguments(const QString& command, const std::vector<ArgSpec>& required,
                                const Json& args) {
    if (!args.is_object() && !args.is_null())
        return QStringLiteral("command %1 takes an object of arguments").arg(command);
    for (const ArgSpec& arg : required) {
        const std::string key = arg.name.toStdString();
        if (!args.is_object() || !args.contains(key))
            return QStringLiteral("command %1 missing required key %2")
                .arg(command, arg.name);
        if (!hasType(args.at(key), arg.type))
            return QStringLiteral("invalid args `%1` for command `%2`: expected a %3")
                .arg(arg.name, command, QLatin1String(typeName(arg.type)));
    }
    return {};
}

namespace {

Result<Json> asJson(const Result<BusPayload>& answer) {
    if (!answer)
        return Error{answer.error()};
    return answer.value().json();
}

} // namespace

void HostBus::invoke(const QString& name, const Json& args, CommandReply reply) {
    PayloadReply asked;
    if (reply)
        asked = [reply = std::move(reply)](Result<BusPayload> answer) { reply(asJson(answer)); };
    invokePayload(name, BusPayload(args), std::move(asked));
}

void HostBus::invokePayload(const QString& name, const BusPayload& args, PayloadReply reply) {
    Q_ASSERT(QThread::currentThread() == thread());
    // A typed call's JSON, and a typed answer's, are made here only while the log is on.
    qCDebug(lcBus).noquote() << QStringLiteral("command %1 %2").arg(name, toQString(args.json()));

    auto answer = [name, reply = std::move(reply)](Result<BusPayload> result) {
        if (result)
            qCDebug(lcBus).noquote()
                << QStringLiteral("command %1 -> %2").arg(name, toQString(result.value().json()));
        else
            qCDebug(lcBus).noquote()
                << QStringLiteral("command %1 -> error: %2").arg(name, result.error());
        if (reply)
            reply(std::move(result));
    };

    const auto it = m_commands.find(name);
    if (it == m_commands.end()) {
        answer(Error{QStringLiteral("command %1 not found").arg(name)});
        return;
    }
    // A typed value is well-formed by its type; JSON is checked here.
    if (!args.isTyped()) {
        if (const QString problem = checkArguments(name, it->second.required, args.json());
            !problem.isEmpty()) {
            answer(Error{problem});
            return;
        }
    }
    it->second.handler(args, std::move(answer));
}

CommandResult HostBus::invokeSync(const QString& name, const Json& args) {
    return asJson(invokePayloadSync(name, BusPayload(args)));
}

Result<BusPayload> HostBus::invokePayloadSync(const QString& name, const BusPayload& args) {
    // Shared, so that a late answer still has somewhere to go.
    auto answer = std::make_shared<std::optional<Result<BusPayload>>>();
    invokePayload(name, args,
                  [answer](Result<BusPayload> result) { *answer = std::move(result); });
    if (!answer->has_value())
        return Error{QStringLiteral("command %1 did not answer at once").arg(name)};
    return std::move(**answer);
}

void HostBus::emitEvent(const EventTarget& target, const QString& name, const Json& payload) {
    emitPayload(target, name, BusPayload(payload));
}

void HostBus::emitPayload(const EventTarget& target, const QString& name, BusPayload payload) {
    if (QThread::currentThread() == thread()) {
        deliver(target, name, payload);
        return;
    }
    // Queued calls from one thread run in the order they were posted.
    QMetaObject::invokeMethod(
        this, [this, target, name, payload = std::move(payload)] { deliver(target, name, payload); },
        Qt::QueuedConnection);
}

void HostBus::deliver(const EventTarget& target, const QString& name, const BusPayload& payload) {
    // The JSON form of a typed payload is built here only while the log is on.
    qCDebug(lcBus).noquote()
        << QStringLiteral("event %1 -> %2: %3")
               .arg(name, describe(target), toQString(loggedPayload(name, payload.json())));

    // Collect first: a callback may add or remove listeners.
    std::vector<ListenerId> receivers;
    for (const auto& [id, listener] : m_listeners) {
        if (listener.event != name || listener.context.isNull())
            continue;
        const bool hears = target.isAll() || (!listener.windowLabel.isEmpty() &&
                                              listener.windowLabel == target.windowLabel);
        if (hears)
            receivers.push_back(id);
    }
    for (ListenerId id : receivers) {
        const auto it = m_listeners.find(id);
        if (it == m_listeners.end() || it->second.context.isNull())
            continue;
        PayloadCallback callback = it->second.callback; // survives unlisten() inside
        callback(payload);
    }
}

ListenerId HostBus::addListener(Listener listener) {
    const ListenerId id = m_nextListener++;
    QObject* context = listener.context.data();
    Q_ASSERT(context);
    listener.contextGone = connect(context, &QObject::destroyed, this, [this, id] { unlisten(id); });
    m_listeners.emplace(id, std::move(listener));
    return id;
}

namespace {

PayloadCallback asJson(EventCallback callback) {
    return [callback = std::move(callback)](const BusPayload& payload) { callback(payload.json()); };
}

} // namespace

ListenerId HostBus::listenOnWindow(const QString& windowLabel, const QString& event,
                                   QObject* context, EventCallback callback) {
    return listenOnWindowPayload(windowLabel, event, context, asJson(std::move(callback)));
}

ListenerId HostBus::listenApp(const QString& event, QObject* context, EventCallback callback) {
    return listenAppPayload(event, context, asJson(std::move(callback)));
}

ListenerId HostBus::listenOnWindowPayload(const QString& windowLabel, const QString& event,
                                          QObject* context, PayloadCallback callback) {
    Q_ASSERT(!windowLabel.isEmpty());
    return addListener({event, windowLabel, context, std::move(callback)});
}

ListenerId HostBus::listenAppPayload(const QString& event, QObject* context,
                                     PayloadCallback callback) {
    return addListener({event, QString(), context, std::move(callback)});
}

void HostBus::unlisten(ListenerId id) {
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    disconnect(it->second.contextGone);
    m_listeners.erase(it);
}

} // namespace tovik
