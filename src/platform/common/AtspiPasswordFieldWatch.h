#pragma once
// Password fields seen through the desktop's accessibility bus (AT-SPI):
// each time an accessible object gains the focus its role is asked for, and
// the watch is on while the focused object is a password text.
//
// Spoken over QtDBus on the main thread's event loop: no second main loop,
// no library of its own. Only roles and the "focused" state are read, never
// names or text, and nothing about the focused object is logged.
//
// Every client of the accessibility bus can send focus events, so what they
// say is weighed (core/FocusClaim.h): the sender's process is asked of the
// bus, the keyboard's of the display. Per sender one question is out at a
// time, with a short time-out, and only the latest event waits behind it;
// while any answer is awaited the watch is unsure and keys are held back. A
// bus that restarts is joined again.

#include "core/FocusClaim.h"
#include "platform/PrivacyWatch.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace tovik {

class AtspiPasswordFieldWatch : public QObject, public PrivacyWatch {
    Q_OBJECT
public:
    // The process whose window has the keyboard, if the display can tell.
    using KeyboardProcess = std::function<std::optional<qint64>()>;

    explicit AtspiPasswordFieldWatch(KeyboardProcess keyboardProcess);

    void start(Changed changed) override;
    void setUnsureHandler(Changed unsure) override;

private slots:
    // QtDBus delivers bus signals to slots named by their signature only.
    void onStateChanged(const QDBusMessage& message);

private:
    struct FocusEvent {
        QString sender;
        QString path;
        bool gained = false;
    };
    struct Answers {
        std::optional<uint> role;
        std::optional<qint64> pid;
        int awaited = 0;
    };

    void askBusAddress();
    void onBusAddress(QDBusPendingCallWatcher* call);
    void listen(const QString& address);
    void onBusOwnerChanged(const QString& newOwner);
    void registerFocusEvents(bool withProperties);
    void ask(const FocusEvent& event);
    void answered(const FocusEvent& event, const Answers& answers);
    void weigh(const FocusEvent& event, const Answers& answers);
    void updateUnsure();
    void setActive(bool active);
    void reportUnavailable();

    KeyboardProcess m_keyboardProcess;
    Changed m_changed;
    Changed m_unsureChanged;
    std::optional<QDBusConnection> m_bus;
    QString m_connectionName;
    int m_connections = 0;
    QDBusServiceWatcher* m_busOwner = nullptr;
    bool m_restartSaid = false;
    // The object that has the focus as last heard.
    QString m_focusedSender;
    QString m_focusedPath;
    // Senders with a question out, and each one's latest event heard since.
    QSet<QString> m_asking;
    QHash<QString, FocusEvent> m_waiting;
    std::optional<qint64> m_passwordPid; // whose password field engaged the watch
    bool m_active = false;
    bool m_unsure = false;
};

} // namespace tovik
