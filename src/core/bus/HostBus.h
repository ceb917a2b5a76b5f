#pragma once
// The one channel between the host and the pages.
//
// Pages call named commands with a JSON object of arguments and get exactly one
// answer: a JSON result or an error text. The host and the pages emit named
// events with a JSON payload, either to every window or to the windows with one
// label. Emission is allowed from any thread; delivery always happens on the
// thread that owns the bus (the main thread), in emission order.
//
// Every page is compiled into the host, so there is no access table and no
// HTTP fetch scope to enforce here: those exist to fence in pages that run
// downloaded script, and this host runs none.

#include "core/Json.h"
#include "core/Result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace tovik {

// The answer to one command call.
using CommandResult = Result<Json>;
using CommandReply = std::function<void(CommandResult)>;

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

    // Events. Thread-safe.
    void emitEvent(const EventTarget& target, const QString& name, const Json& payload);

    // A window listener hears events to all windows and to its own label; an
    // application-wide listener hears events to all windows. A listener goes away
    // with its context object or through unlisten().
    ListenerId listenOnWindow(const QString& windowLabel, const QString& event,
                              QObject* context, EventCallback callback);
    ListenerId listenApp(const QString& event, QObject* context, EventCallback callback);
    void unlisten(ListenerId id);

private:
    struct Listener {
        QString event;
        QString windowLabel; // empty: application-wide
        QPointer<QObject> context;
        EventCallback callback;
        QMetaObject::Connection contextGone;
    };
    struct Command {
        std::vector<ArgSpec> required;
        CommandHandler handler;
    };

    ListenerId addListener(Listener listener);
    void deliver(const EventTarget& target, const QString& name, const Json& payload);
    static QString checkArguments(const QString& command, const std::vector<ArgSpec>& required,
                                  const Json& args);

    std::map<QString, Command> m_commands;
    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextListener = 1;
};

} // namespace tovik
