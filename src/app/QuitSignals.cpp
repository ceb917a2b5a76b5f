#include "app/QuitSignals.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tovik {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler only; set before the handlers are installed.
volatile sig_atomic_t g_writeFd = -1;

// Async-signal-safe only: one write() of one byte, errno left as it was.
void notePending(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int fd = g_writeFd;
    if (fd >= 0)
        (void)!::write(fd, &byte, 1); // a full pipe already holds a quit
    errno = savedErrno;
}

void noteNothing(int) {}

// pipe() with both ends close-on-exec and non-blocking (pipe2 is Linux's):
// the handler's write must never block, and the programs we start must not
// inherit the pipe.
bool openSignalPipe(int fds[2]) {
    if (::pipe(fds) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        const int status = ::fcntl(fds[i], F_GETFL);
        if (::fcntl(fds[i], F_SETFD, FD_CLOEXEC) != 0 || status < 0 ||
            ::fcntl(fds[i], F_SETFL, status | O_NONBLOCK) != 0) {
            const int savedErrno = errno;
            ::close(fds[0]);
            ::close(fds[1]);
            errno = savedErrno;
            return false;
        }
    }
    return true;
}

void handleWith(int signalNumber, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    int fds[2];
    if (!openSignalPipe(fds)) {
        qCWarning(lcHost).noquote() << "signals: no pipe, SIGTERM ends the process at once:"
                                    << std::strerror(errno);
        return;
    }
    m_readFd = fds[0];
    g_writeFd = fds[1];
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::drain);
    for (int signalNumber : kQuitSignals)
        handleWith(signalNumber, notePending);
}

QuitSignals::~QuitSignals() {
    if (m_readFd < 0)
        return;
    for (int signalNumber : kQuitSignals)
        handleWith(signalNumber, SIG_DFL);
    // The pipe stays open to the end of the process: a handler that started
    // on another thread just before may still write to it.
    m_notifier->setEnabled(false);
}

void QuitSignals::drain() {
    unsigned char bytes[16];
    while (::read(m_readFd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::exit(0);
}

void surviveBrokenPipes() {
    // A handler that does nothing rather than SIG_IGN: an ignored signal
    // stays ignored in the programs we start, a handled one is reset.
    handleWith(SIGPIPE, noteNothing);
}

} // namespace tovik
