#pragma once
// RemoteControl on the session bus: the name com.zelkat.Tovik and the object
// /com/zelkat/Tovik with the interface of packaging/dbus/com.zelkat.Tovik.xml,
// which is built in and is what Introspect answers. Every call's arguments
// are checked against the interface before anything runs: others are
// answered org.freedesktop.DBus.Error.InvalidArgs and change nothing.
//
// The session bus only: it is the user's own, where no other user reaches;
// the system bus is never asked. A name that another process holds is left
// to it, neither taken nor queued for.

#include "platform/RemoteControl.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace tovik {

class DBusRemoteControl : public QDBusVirtualObject, public RemoteControl {
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;
    static const QString kInterface;

    // On the session bus.
    DBusRemoteControl();
    // On `connection`, which tests give.
    explicit DBusRemoteControl(const QDBusConnection& connection);
    ~DBusRemoteControl() override;

    void start(RemoteActions& actions) override;
    void echoPausedChanged() override;
    void drawingMonitorsChanged() override;

    // Whether start() offered the object and got the name.
    bool offered() const { return m_offered; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // What the code answers, each method with the signature of its arguments
    // and each property with its type, to hold against the interface file.
    struct Member {
        enum class Kind { Method, Property };
        Kind kind;
        QString name;
        QString signature;
        bool operator==(const Member&) const = default;
    };
    static std::vector<Member> members();
    // The interface file as built in.
    static QString interfaceFile();

private:
    bool answerOwnCall(const QDBusMessage& call, const QDBusConnection& connection);
    bool answerPropertiesCall(const QDBusMessage& call, const QDBusConnection& connection);
    void propertyChanged(const char* name);

    QDBusConnection m_connection;
    RemoteActions* m_actions = nullptr;
    bool m_offered = false;
    // What callers were last told, so that only a change is announced.
    std::map<QString, QVariant> m_announced;
};

} // namespace tovik
