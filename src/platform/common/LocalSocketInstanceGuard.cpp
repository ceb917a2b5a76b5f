#include "LocalSocketInstanceGuard.h"

#include "core/Logging.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tovik {
namespace {

constexpr int kHandOverTimeoutMs = 2000;

} // namespace

LocalSocketInstanceGuard::LocalSocketInstanceGuard(QString identifier, QObject* parent)
    : SingleInstanceGuard(parent),
      m_identifier(std::move(identifier)),
      m_directory(privateRuntimeDirectory()) {
    if (m_directory.path.isEmpty())
        return;
    const QString dir = m_directory.path;
    m_lockPath = dir + QLatin1Char('/') + m_identifier + QStringLiteral(".lock");
    m_socketPath = dir + QLatin1Char('/') + m_identifier + QStringLiteral(".sock");
}

LocalSocketInstanceGuard::~LocalSocketInstanceGuard() {
    // The socket goes before the lock: once the lock is free a new copy may
    // listen at the same path, and closing ours then would remove its socket.
    if (m_server) {
        m_server->close();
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
    // A socket file left by a crashed copy would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        qCWarning(lcHost).noquote() << "single-instance socket:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &LocalSocketInstanceGuard::receive);
}

bool LocalSocketInstanceGuard::handOver(const QStringList& arguments) const {
    // The running copy may still be starting and not listen yet.
    const QDeadlineTimer deadline(kHandOverTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200)) {
            QByteArray message;
            QDataStream out(&message, QIODevice::WriteOnly);
            out << arguments << QDir::currentPath();
            socket.write(message);
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void LocalSocketInstanceGuard::receive() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The other copy writes its message and hangs up; read it all then.
        auto finish = [this, socket] {
            QDataStream in(socket->readAll());
            QStringList arguments;
            QString workingDirectory;
            in >> arguments >> workingDirectory;
            socket->deleteLater();
            emit secondInstance(arguments, workingDirectory);
        };
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish();
        else
            connect(socket, &QLocalSocket::disconnected, this, finish);
    }
}

} // namespace tovik
