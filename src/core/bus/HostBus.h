#pragma once
// The one channel between the host and the pages.
//
// Pages call named commands with a JSON object of arguments and get exactly one
// answer: a JSON result or an error text. The host and the pages emit named
// events with a JSON payload, either to every window or to the windows with one
// label. The names are in BusNames.h. A name that carries a typed payload can
// also be sent and heard as its C++ type (see BusPayload.h): the value then
// crosses as it is, and JSON is built only for a JSON receiver or the log. Emission is allowed from any thread; delivery always happens on the
// thread that owns the bus (the main thread), in emission order.
//
// Every page is compiled into the host, so there is no access table and no
// HTTP fetch scope to enforce here: those exist to fence in pages that run
// downloaded script, and this host runs none.

#include "core/Json.h"
#include "core/Result.h"
#include "core/bus/BusNames.h"
#include "core/bus/BusPayload.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tovik {

// The answer to one command call.
using CommandResult = Result<Json>;
using CommandReply = std::function<void(CommandResult)>;

// The text a command answered, or nothing when it failed or answered another type.
inline std::optional<QString> answeredText(const CommandResult& answer) {
    if (!answer || !answer.value().is_string())
        return std::nullopt;
    return QString::fromStdString(answer.value().get_ref<const std::string&>());
}

// Required argument of a command, checked by the bus before the handler runs.
struct ArgSpec {
    enum class Type { Boolean, Number, String, Object, Array };
    QString name;
    Type type;
};

// Where an event goes: every window, or the windows with exactly one label.
struct EventTarget {
    static EventTarget all() { return {}; }
    static EventTarget label(QString l) { return {std::move(l)}; }
    bool isAll() const { return windowLabel.isEmpty(); }
    QString windowLabel;
};

using EventCallback = std::function<void(const Json& payload)>;
using PayloadCallback = std::function<void(const BusPayload& payload)>;
using ListenerId = quint64;

class HostBus : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(const Json& args, CommandReply reply)>;

    explicit HostBus(QObject* parent = nullptr);

    // Commands. A handler answers through its reply exactly once, at once or later.
    void registerCommand(const QString& name, std::vector<ArgSpec> required,
                         CommandHandler handler);
    void invoke(const QString& name, const Json& args, CommandReply reply);
    // For commands whose handler answers before it returns (every synchronous
    // host command); a handler that answers later makes this an error.
    CommandResult invokeSync(const QString& name, const Json& args);

    // Typed commands. The required arguments are checked only when a call
    // comes as JSON; the codec then reads the rest, and its error is the answer.
    template <BusCodec Args, typename Handler>
        requires std::invocable<Handler&, const Args&, CommandReply>
    void registerCommand(const Command<Args>& command, std::vector<ArgSpec> required,
                         Handler handler) {
        addCommand(command.name, std::move(required),
                   [handler = std::move(handler)](const BusPayload& args, CommandReply reply) mutable {
                       if (const Args* value = args.get<Args>()) {
                           handler(*value, std::move(reply));
                           return;
                       }
                       Result<Args> read = Args::fromJson(args.json());
                       if (!read) {
                           reply(Error{read.error()});
                           return;
                       }
                       handler(read.value(), std::move(reply));
                   });
    }
    template <BusCodec Args>
    void invoke(const Command<Args>& command, Args args, CommandReply reply) {
        invokePayload(command.name, BusPayload::typed(std::move(args)), std::move(reply));
    }
    template <BusCodec Args>
    CommandResult invokeSync(const Command<Args>& command, Args args) {
        return invokePayloadSync(command.name, BusPayload::typed(std::move(args)));
    }

    // Events. Thread-safe.
    void emitEvent(const EventTarget& target, const QString& name, const Json& payload);
    template <BusCodec T>
    void emitEvent(const EventTarget& target, const Event<T>& event, T value) {
        emitPayload(target, event.name, BusPayload::typed(std::move(value)));
    }
    void emitPayload(const EventTarget& target, const QString& name, BusPayload payload);

    // A window listener hears events to all windows and to its own label; an
    // application-wide listener hears events to all windows. A listener goes away
    // with its context object or through unlisten().
    ListenerId listenOnWindow(const QString& windowLabel, const QString& event,
                              QObject* context, EventCallback callback);
    ListenerId listenApp(const QString& event, QObject* context, EventCallback callback);
    // Typed listeners: the value as sent, or read from a JSON payload; a
    // payload the codec cannot read is dropped (and logged on tovik.bus).
    template <BusCodec T, typename Callback>
        requires std::invocable<Callback&, const T&>
    ListenerId listenOnWindow(const QString& windowLabel, const Event<T>& event, QObject* context,
                              Callback callback) {
        return listenOnWindowPayload(windowLabel, event.name, context,
                                     typedCallback<T>(event.name, std::move(callback)));
    }
    template <BusCodec T, typename Callback>
        requires std::invocable<Callback&, const T&>
    ListenerId listenApp(const Event<T>& event, QObject* context, Callback callback) {
        return listenAppPayload(event.name, context, typedCallback<T>(event.name, std::move(callback)));
    }
    ListenerId listenOnWindowPayload(const QString& windowLabel, const QString& event,
                                     QObject* context, PayloadCallback callback);
    ListenerId listenAppPayload(const QString& event, QObject* context, PayloadCallback callback);
    void unlisten(ListenerId id);

private:
    using PayloadHandler = std::function<void(const BusPayload& args, CommandReply reply)>;
    struct Listener {
        QString event;
        QString windowLabel; // empty: application-wide
        QPointer<QObject> context;
        PayloadCallback callback;
        QMetaObject::Connection contextGone;
    };
    struct Registered {
        std::vector<ArgSpec> required;
        PayloadHandler handler;
    };

    template <BusCodec T, typename Callback>
    static PayloadCallback typedCallback(const QString& event, Callback callback) {
        return [event, callback = std::move(callback)](const BusPayload& payload) mutable {
            if (const T* value = payload.get<T>()) {
                callback(*value);
                return;
            }
            const Result<T> read = T::fromJson(payload.json());
            if (read)
                callback(read.value());
            else
                logUnreadable(event, read.error());
        };
    }
    static void logUnreadable(const QString& event, const QString& problem);

    void addCommand(const QString& name, std::vector<ArgSpec> required, PayloadHandler handler);
    void invokePayload(const QString& name, const BusPayload& args, CommandReply reply);
    CommandResult invokePayloadSync(const QString& name, const BusPayload& args);
    ListenerId addListener(Listener listener);
    void deliver(const EventTarget& target, const QString& name, const BusPayload& payload);
    static QString checkArguments(const QString& command, const std::vector<ArgSpec>& required,
                                  const Json& args);

    std::map<QString, Registered> m_commands;
    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextListener = 1;
};

} // namespace tovik
