#pragma once
// Password fields seen through the desktop's accessibility bus (AT-SPI):
// each time an accessible object gains the focus its role is asked for, and
// the watch is on while the focused object is a password text.
//
// Spoken over QtDBus on the main thread's event loop: no second main loop,
// no library of its own. Only roles and the "focused" state are read, never
// names or text, and nothing about the focused object is logged.

#include "platform/PrivacyWatch.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace tovik {

class AtspiPasswordFieldWatch : public QObject, public PrivacyWatch {
    Q_OBJECT
public:
    void start(Changed changed) override;

private slots:
    // QtDBus delivers bus signals to slots named by their signature only.
    void onStateChanged(const QDBusMessage& message);

private:
    void onBusAddress(QDBusPendingCallWatcher* call);
    void listen(const QString& address);
    void registerFocusEvents(bool withProperties);
    void askRole(const QString& sender, const QString& path);
    void setActive(bool active);
    void reportUnavailable();

    Changed m_changed;
    std::optional<QDBusConnection> m_bus;
    // The object that has the focus as last heard, and the question about it
    // still worth answering.
    QString m_focusedSender;
    QString m_focusedPath;
    quint64 m_focusSerial = 0;
    bool m_active = false;
};

} // namespace tovik
