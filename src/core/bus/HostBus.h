#pragma once
// The one channel between the host and the pages.
//
// Pages call named commands with their arguments and get exactly one answer: a
// result or an error text. The host and the pages emit named events, either to
// every window or to the windows with one label. The names are in BusNames.h;
// every command and most events name the C++ types they carry (see
// BusPayload.h): a typed value crosses as it is, and JSON is built only for a
// JSON receiver (a test fake) or the log; the other events carry JSON. Emission is allowed from any thread; delivery always happens on
// the thread that owns the bus (the main thread), in emission order.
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
#include <type_traits>
#include <vector>

namespace tovik {

// The answer to one command call: a typed one, or JSON for the untyped calls.
template <typename Answer>
using Reply = std::function<void(Result<Answer>)>;
using CommandResult = Result<Json>;
using CommandReply = Reply<Json>;

// What a typed command's handler may be: answering at once by returning, or
// later through its reply; without arguments when it takes none.
template <typename Handler, typename Args, typename Answer>
concept TypedCommandHandler =
    std::invocable<Handler&, const Args&, Reply<Answer>> ||
    std::is_convertible_v<std::invoke_result_t<Handler&, const Args&>, Result<Answer>> ||
    (std::same_as<Args, NoArgs> &&
     (std::invocable<Handler&, Reply<Answer>> ||
      std::is_convertible_v<std::invoke_result_t<Handler&>, Result<Answer>>));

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

// An event with its typed payload, made now and emitted later (from a queue).
class PendingEvent {
public:
    PendingEvent() = default; // an empty slot: emit only made ones
    template <BusCodec T>
    PendingEvent(const Event<T>& event, std::type_identity_t<T> value)
        : m_name(event.name), m_payload(BusPayload::typed(std::move(value))) {}

private:
    friend class HostBus;
    QString m_name;
    BusPayload m_payload;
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
    // A handler returns its Result<Answer>, or takes a Reply<Answer> to answer
    // later; a command of NoArgs may take no arguments at all.
    template <BusCodec Args, BusCodec Answer, typename Handler>
        requires TypedCommandHandler<Handler, Args, Answer>
    void registerCommand(const Command<Args, Answer>& command, std::vector<ArgSpec> required,
                         Handler handler) {
        addCommand(command.name, std::move(required),
                   [handler = std::move(handler)](const BusPayload& args,
                                                  PayloadReply reply) mutable {
                       Reply<Answer> answer = [reply = std::move(reply)](Result<Answer> result) {
                           if (result)
                               reply(BusPayload::typed(std::move(result.value())));
                           else
                               reply(Error{result.error()});
                       };
                       if (const Args* value = args.get<Args>()) {
                           runHandler<Args, Answer>(handler, *value, std::move(answer));
                           return;
                       }
                       Result<Args> read = BusCodecOf<Args>::fromJson(args.json());
                       if (!read) {
                           answer(Error{read.error()});
                           return;
                       }
                       runHandler<Args, Answer>(handler, read.value(), std::move(answer));
                   });
    }
    // The answer reaches `reply` as an Answer: the value the handler gave, or
    // read from a JSON handler's answer by the codec. `reply` may be empty.
    template <BusCodec Args, BusCodec Answer>
    void invoke(const Command<Args, Answer>& command, std::type_identity_t<Args> args,
                std::type_identity_t<Reply<Answer>> reply) {
        invokePayload(command.name, BusPayload::typed(std::move(args)),
                      typedReply<Answer>(std::move(reply)));
    }
    template <BusCodec Answer>
    void invoke(const Command<NoArgs, Answer>& command, std::type_identity_t<Reply<Answer>> reply) {
        invoke(command, NoArgs{}, std::move(reply));
    }
    template <BusCodec Args, BusCodec Answer>
    Result<Answer> invokeSync(const Command<Args, Answer>& command,
                              std::type_identity_t<Args> args) {
        const Result<BusPayload> answer =
            invokePayloadSync(command.name, BusPayload::typed(std::move(args)));
        if (!answer)
            return Error{answer.error()};
        return answer.value().as<Answer>();
    }
    template <BusCodec Answer>
    Result<Answer> invokeSync(const Command<NoArgs, Answer>& command) {
        return invokeSync(command, NoArgs{});
    }

    // Events. Thread-safe.
    void emitEvent(const EventTarget& target, const QString& name, const Json& payload);
    template <BusCodec T>
    void emitEvent(const EventTarget& target, const Event<T>& event, T value) {
        emitPayload(target, event.name, BusPayload::typed(std::move(value)));
    }
    void emitEvent(const EventTarget& target, const Event<Nothing>& event) {
        emitEvent(target, event, Nothing{});
    }
    void emitEvent(const EventTarget& target, const PendingEvent& event) {
        Q_ASSERT(!event.m_name.isEmpty());
        emitPayload(target, event.m_name, event.m_payload);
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
    using PayloadReply = Reply<BusPayload>;
    using PayloadHandler = std::function<void(const BusPayload& args, PayloadReply reply)>;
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

    template <typename Args, typename Answer, typename Handler>
    static void runHandler(Handler& handler, const Args& args, Reply<Answer> reply) {
        if constexpr (std::invocable<Handler&, const Args&, Reply<Answer>>)
            handler(args, std::move(reply));
        else if constexpr (std::invocable<Handler&, const Args&>)
            reply(Result<Answer>(handler(args)));
        else if constexpr (std::invocable<Handler&, Reply<Answer>>)
            handler(std::move(reply));
        else
            reply(Result<Answer>(handler()));
    }
    template <BusCodec Answer>
    static PayloadReply typedReply(Reply<Answer> reply) {
        if (!reply)
            return nullptr;
        return [reply = std::move(reply)](Result<BusPayload> answer) {
            if (answer)
                reply(answer.value().as<Answer>());
            else
                reply(Error{answer.error()});
        };
    }

    void addCommand(const QString& name, std::vector<ArgSpec> required, PayloadHandler handler);
    void invokePayload(const QString& name, const BusPayload& args, PayloadReply reply);
    Result<BusPayload> invokePayloadSync(const QString& name, const BusPayload& args);
    ListenerId addListener(Listener listener);
    void deliver(const EventTarget& target, const QString& name, const BusPayload& payload);
    static QString checkArguments(const QString& command, const std::vector<ArgSpec>& required,
                                  const Json& args);

    std::map<QString, Registered> m_commands;
    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextListener = 1;
};

} // namespace tovik
