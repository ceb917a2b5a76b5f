#include "LocalSocketInstanceGuard.h"

#include "core/Logging.h"
#include "platform/common/HandOverMessage.h"
#include "platform/common/LocalListener.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/un.h>
#include <unistd.h>

namespace tovik {
namespace {

constexpr int kHandOverTimeoutMs = 2000;
// A sender that stalls is dropped after this long; it holds nothing up.
constexpr int kReadTimeoutMs = 5000;
// Senders taken at once; more are hung up on at once, so that a flood of
// connections cannot use up the descriptors of the running copy.
constexpr int kMaxSenders = 16;

void answer(QLocalSocket* socket, bool taken) {
    // A sender that does not wait for the answer may be gone already.
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write(taken ? kTakenAnswer : kIgnoredAnswer);
        socket->flush();
        socket->disconnectFromServer();
    }
}

} // namespace

QString LocalSocketInstanceGuard::socketPath(const QString& directory, const QString& identifier) {
    const QString path = directory + QLatin1Char('/') + identifier + QStringLiteral(".sock");
    // The address holds the path and its terminating zero.
    if (std::size_t(QFile::encodeName(path).size()) >= sizeof(sockaddr_un{}.sun_path))
        return QString();
    return path;
}

LocalSocketInstanceGuard::LocalSocketInstanceGuard(QString identifier, QObject* parent)
    : SingleInstanceGuard(parent),
      m_identifier(std::move(identifier)),
      m_directory(privateRuntimeDirectory()) {
    if (m_directory.path.isEmpty())
        return;
    const QString dir = m_directory.path;
    m_lockPath = dir + QLatin1Char('/') + m_identifier + QStringLiteral(".lock");
    m_socketPath = socketPath(dir, m_identifier);
    if (m_socketPath.isEmpty())
        qCWarning(lcHost).noquote()
            << "single-instance socket off: the path in" << dir
            << "is too long for a local socket; the lock still keeps a second copy from starting";
}

LocalSocketInstanceGuard::~LocalSocketInstanceGuard() {
    // The socket goes before the lock: once the lock is free a new copy may
    // listen at the same path, and closing ours then would remove its socket.
    if (m_server) {
        delete m_server;
        m_server = nullptr;
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    if (!m_directory.shared && !m_directory.path.isEmpty()) {
        // A folder of this process alone: nobody else can be waiting on it.
        ::unlink(QFile::encodeName(m_lockPath).constData());
        ::rmdir(QFile::encodeName(m_directory.path).constData());
    }
}

SingleInstanceGuard::Role LocalSocketInstanceGuard::claim(const QStringList& arguments) {
    if (m_directory.path.isEmpty())
        return Role::Primary; // no private folder: said so, run unguarded
    // O_NOFOLLOW: the folder is private, but a link must never be opened.
    m_lockFd = ::open(QFile::encodeName(m_lockPath).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        listen();
        return Role::Primary;
    }
    if (m_lockFd < 0) {
        // Without a lock file there is no way to tell; run rather than refuse.
        qCWarning(lcHost).noquote() << "single-instance lock unavailable:" << m_lockPath;
        listen();
        return Role::Primary;
    }
    if (!handOver(arguments))
        qCWarning(lcHost).noquote() << "the running copy did not answer; not starting a second";
    return Role::Secondary;
}

void LocalSocketInstanceGuard::listen() {
    if (m_socketPath.isEmpty())
        return;
    m_server = new LocalListener(this);
    if (Status listening = m_server->listen(m_socketPath); !listening) {
        qCWarning(lcHost).noquote() << "single-instance socket:" << listening.error();
        return;
    }
    connect(m_server, &LocalListener::connected, this, &LocalSocketInstanceGuard::receive);
}

bool LocalSocketInstanceGuard::handOver(const QStringList& arguments) const {
    if (m_socketPath.isEmpty())
        return false;
    // The running copy may still be starting and not listen yet.
    const QDeadlineTimer deadline(kHandOverTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200)) {
            socket.write(encodeHandOver({arguments, QDir::currentPath()}));
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void LocalSocketInstanceGuard::warnAboutSender(QString line) {
    if (m_senderLines.admit(line))
        qCWarning(lcHost).noquote() << line;
}

void LocalSocketInstanceGuard::receive(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (m_senders >= kMaxSenders) {
        if (!m_floodSaid) {
            m_floodSaid = true;
            qCWarning(lcHost).noquote()
                << "more than" << kMaxSenders << "copies sending at once; hanging up on the rest";
        }
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_senders;
    connect(socket, &QObject::destroyed, this, [this] {
        if (--m_senders == 0)
            m_floodSaid = false;
    });
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [this, socket] {
        warnAboutSender(QStringLiteral("another copy's message did not come whole; dropped"));
        socket->abort();
    });
    deadline->start(kReadTimeoutMs);

    // Read as the bytes come: a sender of a command waits for the answer,
    // older senders hang up first.
    auto received = std::make_shared<QByteArray>();
    auto read = [this, socket, deadline, received] {
        if (!deadline->isActive())
            return; // answered or dropped already
        received->append(socket->read(kHandOverLimit + 1 - received->size()));
        const ReadHandOver message = decodeHandOver(*received);
        if (message.state == ReadHandOver::State::Incomplete &&
            socket->state() == QLocalSocket::ConnectedState)
            return;
        deadline->stop();
        if (message.state != ReadHandOver::State::Complete) {
            warnAboutSender(QStringLiteral("ignored a message from another copy: ") +
                            (message.state == ReadHandOver::State::Malformed
                                 ? message.problem
                                 : QStringLiteral("cut short")));
            answer(socket, false);
            return;
        }
        bool taken = false;
        emit secondInstance(message.message.arguments, message.message.workingDirectory,
                            &taken);
        answer(socket, taken);
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, read);
    read(); // what came before the connections above
}

} // namespace tovik
