#include "HostCommands.h"

#include "HostBus.h"
#include "Logging.h"
#include "OverlayBoardManager.h"

namespace tovik {

void registerRefreshCommand(HostBus& bus, OverlayBoardManager& boards) {
    bus.registerCommand(
        QStringLiteral("refresh_monitors"), {{QStringLiteral("emitEvent"), ArgSpec::Type::Boolean}},
        [&boards](const Json& args, CommandReply reply) {
            const Status done = boards.refreshMotionBoards(args.at("emitEvent").get<bool>());
            if (!done) {
                qCWarning(lcHost).noquote() << QStringLiteral("刷新显示器失败: ") + done.error();
                reply(Error{done.error()});
                return;
            }
            reply(Json(nullptr));
        });
}

} // namespace tovik
