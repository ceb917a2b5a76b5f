#pragma once
// A listening local socket with an accept loop of its own. Qt's QLocalServer
// closes itself and deletes its socket file the first time accept() fails,
// as it does while the process has no descriptor left: one flood of
// connections would leave every later copy unable to reach this one. Here a
// failed accept waits a moment and tries again, and the socket file stays.

#include "core/Result.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;
class QSocketNotifier;

namespace tovik {

class LocalListener : public QObject {
    Q_OBJECT
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens at `path`, readable and writable by this user alone; a socket
    // file already there (left by a crashed copy) is replaced.
    Status listen(const QString& path);
    // Stops listening and removes the socket file.
    void close();

signals:
    // A connection taken, as a connected socket owned by this listener.
    void connected(QLocalSocket* socket);

private:
    void acceptPending();

    QString m_path;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_retry; // after an accept that failed for want of resources
    bool m_starvedSaid = false;
};

} // namespace tovik
