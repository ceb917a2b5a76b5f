#pragma once
// Single-instance guard from an advisory lock and a local socket.
//
// The copy that holds the lock (flock on a file in the user's private runtime
// folder, PrivateRuntimeDirectory.h) is the running one; the kernel drops the
// lock when the process dies, so a crash never blocks the next start. The
// running copy listens on a socket beside it; a later copy sends it its
// arguments (HandOverMessage.h) and ends. A copy started with a command waits
// for the answer instead (RunningCopyMessenger.h).

#include "core/LineRateLimit.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/common/PrivateRuntimeDirectory.h"

class QLocalSocket;

namespace tovik {
class LocalListener;
}

namespace tovik {

class LocalSocketInstanceGuard : public SingleInstanceGuard {
    Q_OBJECT
public:
    LocalSocketInstanceGuard(QString identifier, QObject* parent = nullptr);
    ~LocalSocketInstanceGuard() override;

    Role claim(const QStringList& arguments) override;

    // Where the running copy listens, in its private runtime folder; empty
    // when that path is longer than a local socket's address can hold (104
    // bytes on macOS, 108 on Linux: a long $TMPDIR).
    static QString socketPath(const QString& directory, const QString& identifier);

private:
    void listen();
    bool handOver(const QStringList& arguments) const;
    void receive(QLocalSocket* socket);
    // A line about what another process sent: a few at most in a while.
    void warnAboutSender(QString line);

    QString m_identifier;
    RuntimeDirectory m_directory;
    QString m_lockPath;
    QString m_socketPath;
    int m_lockFd = -1;
    LocalListener* m_server = nullptr;
    int m_senders = 0;       // connections being read or answered now
    bool m_floodSaid = false; // since the last time none were
    LineRateLimit m_senderLines{10, 10'000};
};

} // namespace tovik
