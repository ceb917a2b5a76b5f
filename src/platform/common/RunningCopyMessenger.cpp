#include "platform/common/RunningCopyMessenger.h"

#include "platform/common/HandOverMessage.h"
#include "platform/common/LocalSocketInstanceGuard.h"
#include "platform/common/PrivateRuntimeDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace tovik {
namespace {

constexpr int kConnectTries = 3;
constexpr int kConnectTimeoutMs = 200;
constexpr int kRetryPauseMs = 100;
// The running copy answers from its event loop, which a start-up or a burst
// of monitor changes may keep busy for a while.
constexpr int kAnswerTimeoutMs = 5000;

Delivery awaitAnswer(QLocalSocket& socket) {
    QByteArray answer;
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!answer.contains('\n') && answer.size() < kAnswerLimit && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer.append(socket.read(kAnswerLimit - answer.size()));
    }
    if (answer == kTakenAnswer)
        return Delivery::Taken;
    if (answer == kIgnoredAnswer)
        return Delivery::Ignored;
    return Delivery::NoAnswer;
}

} // namespace

Delivery sendToRunningCopy(const QString& identifier, const QStringList& arguments) {
    // Looked up only: a folder made here could hold no running copy.
    const QString directory = sharedRuntimeDirectory();
    if (directory.isEmpty())
        return Delivery::NoRunningCopy;
    const QString path = LocalSocketInstanceGuard::socketPath(directory, identifier);
    if (path.isEmpty())
        return Delivery::NoRunningCopy; // no copy can listen there

    // A copy that is starting listens a moment after it takes the lock; a
    // few tries cover that moment without waiting on a copy that is not there.
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kRetryPauseMs);
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(kConnectTimeoutMs))
            continue;
        socket.write(encodeHandOver({arguments, QDir::currentPath()}));
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerTimeoutMs)) {
        }
        if (socket.bytesToWrite() > 0)
            return Delivery::NoAnswer;
        const Delivery delivery = awaitAnswer(socket);
        socket.disconnectFromServer();
        return delivery;
    }
    return Delivery::NoRunningCopy;
}

} // namespace tovik
