#include "app/commands/ZoomCommands.h"

#include "app/ZoomToggle.h"
#include "app/commands/PictureCommands.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "core/bus/ZoomMessages.h"

#include <QElapsedTimer>

namespace tovik {

void registerZoomCommands(HostBus& bus, ZoomToggle& toggle, const WindowHost& windows,
                          ScreenCapture& screen) {
    bus.registerCommand(commands::triggerZoom, {}, [&toggle](const DrawingModeRequest& request) {
        if (request.board)
            toggle.trigger(*request.board);
        else
            toggle.trigger();
        return Nothing{};
    });
    bus.registerCommand(
        commands::grabBoardScreen, {{QStringLiteral("board"), ArgSpec::Type::String}},
        [&windows, &screen](const BoardScreenRequest& request) -> Result<BoardScreen> {
            QElapsedTimer clock;
            clock.start();
            Result<QImage> picture = screenUnder(windows, screen, request.board);
            if (!picture) {
                qCWarning(lcHost).noquote() << "Taking the screen to zoom failed:" << picture.error();
                return Error{picture.error()};
            }
            qCInfo(lcHost).noquote() << QStringLiteral("Screen to zoom taken (%1x%2 in %3 ms)")
                                            .arg(picture.value().width())
                                            .arg(picture.value().height())
                                            .arg(clock.elapsed());
            return BoardScreen{std::move(picture.value())};
        });
}

} // namespace tovik
