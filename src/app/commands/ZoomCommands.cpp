#include "app/commands/ZoomCommands.h"

#include "app/ZoomToggle.h"
#include "app/commands/PictureCommands.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "core/bus/ZoomMessages.h"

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
            Result<QImage> picture = screenUnder(windows, screen, request.board);
            if (!picture) {
                qCWarning(lcHost).noquote() << "Taking the screen to zoom failed:" << picture.error();
                return Error{picture.error()};
            }
            return BoardScreen{std::move(picture.value())};
        });
}

} // namespace tovik
