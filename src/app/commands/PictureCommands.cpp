#include "app/commands/PictureCommands.h"

#include "app/PictureFiles.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/PictureMessages.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowHost.h"

#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>

namespace tovik {
namespace {

// The screen under the board, in physical pixels.
Result<QImage> screenUnder(const WindowHost& windows, ScreenCapture& screen, const QString& board) {
    const HostWindow* window = windows.window(board);
    if (!window)
        return Error{QStringLiteral("no window %1").arg(board)};
    const Result<QPoint> position = window->innerPosition();
    if (!position)
        return Error{position.error()};
    const Result<QSize> size = window->innerSize();
    if (!size)
        return Error{size.error()};
    return screen.grab(QRect(position.value(), size.value()));
}

} // namespace

void registerPictureCommands(HostBus& bus, const WindowHost& windows, ScreenCapture& screen,
                             PictureTargets targets) {
    bus.registerCommand(
        commands::saveBoardPicture, {},
        [&windows, &screen, targets](const BoardPictureRequest& request, CommandReply reply) {
            QElapsedTimer clock;
            clock.start();
            Result<QImage> picture = request.picture.isNull()
                                         ? screenUnder(windows, screen, request.board)
                                         : Result<QImage>(request.picture);
            if (!picture) {
                qCWarning(lcHost).noquote()
                    << "Taking the board's picture failed:" << picture.error();
                reply(Error{picture.error()});
                return;
            }
            const qint64 takenMs = clock.elapsed();
            if (request.destination == PictureDestination::Clipboard) {
                QGuiApplication::clipboard()->setImage(picture.value());
                qCInfo(lcHost).noquote()
                    << QStringLiteral("Board picture copied (taken in %1 ms, copied in %2 ms)")
                           .arg(takenMs)
                           .arg(clock.elapsed() - takenMs);
                reply(Json::object());
                return;
            }
            const Result<QString> path =
                writePictureFile(picture.value(), targets.folder(), QDateTime::currentDateTime());
            if (!path) {
                qCWarning(lcHost).noquote() << "Saving the board's picture failed:" << path.error();
                reply(Error{path.error()});
                return;
            }
            qCInfo(lcHost).noquote()
                << QStringLiteral("Board picture saved (taken in %1 ms, written in %2 ms)")
                       .arg(takenMs)
                       .arg(clock.elapsed() - takenMs);
            reply(Json{{"path", path.value().toStdString()}});
        });
}

} // namespace tovik
