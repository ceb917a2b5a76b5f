#include "app/commands/HostCommands.h"

#include "app/AppSpecificMachineId.h"
#include "app/DrawingToggle.h"
#include "app/OverlayBoardManager.h"
#include "app/PrivacyGuard.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"

#include "platform/MachineId.h"
#include "platform/Services.h"
#include "platform/SystemLocale.h"

namespace tovik {

void registerRefreshCommand(HostBus& bus, OverlayBoardManager& boards) {
    bus.registerCommand(
        commands::refreshMonitors, {{QStringLiteral("emitEvent"), ArgSpec::Type::Boolean}},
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
    bus.registerCommand(commands::triggerDrawingMode, {},
                        [&toggle](const Json& args, CommandReply reply) {
                            // A board that asks itself names itself.
                            if (args.is_object() && args.contains("board") &&
                                args.at("board").is_string())
                                toggle.trigger(QString::fromStdString(
                                    args.at("board").get<std::string>()));
                            else
                                toggle.trigger();
                            reply(Json(nullptr));
                        });
}

void registerEchoPauseCommand(HostBus& bus, PrivacyGuard& guard) {
    bus.registerCommand(commands::setEchoPaused,
                        {{QStringLiteral("paused"), ArgSpec::Type::Boolean}},
                        [&guard](const Json& args, CommandReply reply) {
                            guard.set(PrivacyGuard::Source::Paused, args.at("paused").get<bool>());
                            reply(Json(nullptr));
                        });
}

void registerMachineIdCommand(HostBus& bus, const QString& applicationId) {
    bus.registerCommand(commands::getMachineId, {},
                        [applicationId](const Json&, CommandReply reply) {
                            const Result<QString> id = readMachineId();
                            if (!id) {
                                reply(Error{id.error()});
                                return;
                            }
                            reply(Json(appSpecificMachineId(id.value(), applicationId)
                                           .toStdString()));
                        });
}

void registerOsCommands(HostBus& bus) {
    bus.registerCommand(commands::osType, {}, [](const Json&, CommandReply reply) {
        reply(Json(QString(choiceName(native::osType())).toStdString()));
    });
    bus.registerCommand(commands::osLocale, {}, [](const Json&, CommandReply reply) {
        const std::optional<QString> locale = native::systemLocale();
        reply(locale ? Json(locale->toStdString()) : Json(nullptr));
    });
}

} // namespace tovik
