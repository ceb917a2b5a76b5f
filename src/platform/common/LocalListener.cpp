#include "platform/common/LocalListener.h"

#include "core/Logging.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tovik {
namespace {

// How long a listener out of descriptors (or memory) waits before it tries again.
constexpr int kRetryMs = 100;
constexpr int kBacklog = 16;

bool setDescriptorFlags(int fd) {
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

Error systemError(const char* doing) {
    return Error{QStringLiteral("%1: %2").arg(QLatin1String(doing),
                                              QString::fromLocal8Bit(std::strerror(errno)))};
}

bool outOfResources(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

LocalListener::LocalListener(QObject* parent) : QObject(parent) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptPending();
    });
}

LocalListener::~LocalListener() { close(); }

Status LocalListener::listen(const QString& path) {
    close();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof(address.sun_path))
        return Error{QStringLiteral("the path is too long for a local socket")};
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));

    m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (m_fd < 0)
        return systemError("socket");
    if (!setDescriptorFlags(m_fd)) {
        const Error failed = systemError("fcntl");
        close();
        return failed;
    }
    ::unlink(name.constData());
    // Nobody can connect before listen(): the mode is set in between.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(m_fd, kBacklog) != 0) {
        const Error failed = systemError("listen");
        ::unlink(name.constData());
        ::close(m_fd);
        m_fd = -1;
        return failed;
    }
    m_path = path;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::acceptPending);
    return {};
}

void LocalListener::close() {
    m_retry.stop();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_path.isEmpty()) {
        ::unlink(QFile::encodeName(m_path).constData());
        m_path.clear();
    }
}

void LocalListener::acceptPending() {
    while (m_fd >= 0) {
        const int fd = ::accept(m_fd, nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (outOfResources(errno)) {
                if (!m_starvedSaid) {
                    m_starvedSaid = true;
                    qCWarning(lcHost).noquote()
                        << "single-instance socket: no descriptor left to take a connection; "
                           "trying again";
                }
                // The connection waits in the backlog; level-triggered, the
                // notifier would fire at once again.
                m_notifier->setEnabled(false);
                m_retry.start();
            }
            return; // EAGAIN: nothing more to take
        }
        if (!setDescriptorFlags(fd)) {
            ::close(fd);
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        emit connected(socket);
    }
}

} // namespace tovik
