#include "HostCommands.h"

#include "DrawingToggle.h"
#include "HostBus.h"
#include "Logging.h"
#include "OverlayBoardManager.h"

#include "platform/MachineId.h"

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

void registerToggleCommand(HostBus& bus, DrawingToggle& toggle) {
    bus.registerCommand(QStringLiteral("trigger_drawing_mode"), {},
                        [&toggle](const Json&, CommandReply reply) {
                            toggle.trigger();
                            reply(Json(nullptr));
                        });
}

void registerMachineIdCommand(HostBus& bus) {
    bus.registerCommand(QStringLiteral("get_machine_id"), {}, [](const Json&, CommandReply reply) {
        const Result<QString> id = readMachineId();
        if (!id) {
            reply(Error{id.error()});
            return;
        }
        reply(Json(id.value().toStdString()));
    });
}

} // namespace tovik
