#include "app/commands/PictureCommands.h"

#include "app/PictureFiles.h"
#include "app/PngEncoder.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/PictureMessages.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowHost.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace tovik {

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

namespace {

// The picture as PNG, encoded once here: a paste of PNG (what pasting programs
// ask for first) reads these bytes, where an image alone would be encoded
// again for each paste. The image stays too, for Qt's own readers and the
// rarer formats.
Status copyToClipboard(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (Status written = writePng(picture, buffer); !written)
        return written;
    auto* offered = new QMimeData;
    offered->setImageData(picture);
    offered->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(offered); // the clipboard owns it
    return Status::ok();
}

} // namespace

void registerPictureCommands(HostBus& bus, const WindowHost& windows, ScreenCapture& screen,
                             PictureTargets targets) {
    bus.registerCommand(
        commands::saveBoardPicture, {},
        [&windows, &screen, targets](const BoardPictureRequest& request) -> Result<BoardPictureSaved> {
            QElapsedTimer clock;
            clock.start();
            Result<QImage> picture = request.picture.isNull()
                                         ? screenUnder(windows, screen, request.board)
                                         : Result<QImage>(request.picture);
            if (!picture) {
                qCWarning(lcHost).noquote()
                    << "Taking the board's picture failed:" << picture.error();
                return Error{picture.error()};
            }
            const qint64 takenMs = clock.elapsed();
            if (request.destination == PictureDestination::Clipboard) {
                if (Status copied = copyToClipboard(picture.value()); !copied) {
                    qCWarning(lcHost).noquote()
                        << "Copying the board's picture failed:" << copied.error();
                    return Error{copied.error()};
                }
                qCInfo(lcHost).noquote()
                    << QStringLiteral("Board picture copied (taken in %1 ms, copied in %2 ms)")
                           .arg(takenMs)
                           .arg(clock.elapsed() - takenMs);
                return BoardPictureSaved{};
            }
            const Result<QString> path =
                writePictureFile(picture.value(), targets.folder(), QDateTime::currentDateTime());
            if (!path) {
                qCWarning(lcHost).noquote() << "Saving the board's picture failed:" << path.error();
                return Error{path.error()};
            }
            qCInfo(lcHost).noquote()
                << QStringLiteral("Board picture saved (taken in %1 ms, written in %2 ms)")
                       .arg(takenMs)
                       .arg(clock.elapsed() - takenMs);
            return BoardPictureSaved{path.value()};
        });
}

} // namespace tovik
