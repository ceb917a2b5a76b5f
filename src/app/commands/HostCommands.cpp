#include "app/commands/HostCommands.h"

#include "app/AppSpecificMachineId.h"
#include "app/BreakTimerLaunch.h"
#include "app/DrawingToggle.h"
#include "app/OverlayBoardManager.h"
#include "app/PrivacyGuard.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

#include "platform/MachineId.h"
#include "platform/DisplaySession.h"
#include "platform/Services.h"
#include "platform/SystemLocale.h"

namespace tovik {

void registerRefreshCommand(HostBus& bus, OverlayBoardManager& boards) {
    bus.registerCommand(
        commands::refreshMonitors, {{QStringLiteral("emitEvent"), ArgSpec::Type::Boolean}},
        [&boards](const RefreshRequest& request) -> Result<Nothing> {
            const Status done = boards.refreshMotionBoards(request.emitEvent);
            if (!done)
                qCWarning(lcHost).noquote() << QStringLiteral("刷新显示器失败: ") + done.error();
            return answerOf(done);
        });
}

void registerToggleCommand(HostBus& bus, DrawingToggle& toggle) {
    bus.registerCommand(commands::triggerDrawingMode, {},
                        [&toggle](const DrawingModeRequest& request) {
                            if (request.board)
                                toggle.trigger(*request.board);
                            else
                                toggle.trigger();
                            return Nothing{};
                        });
}

void registerBreakTimerCommand(HostBus& bus, BreakTimerLaunch& launch) {
    bus.registerCommand(commands::startBreakTimer, {}, [&launch] {
        launch.start();
        return Nothing{};
    });
    bus.registerCommand(commands::showTimerWindow,
                        {{QStringLiteral("title"), ArgSpec::Type::String}},
                        [&launch](const TimerWindowRequest& request) {
        launch.showWindow(request.title);
        return Nothing{};
    });
}

void registerEchoPauseCommand(HostBus& bus, PrivacyGuard& guard) {
    bus.registerCommand(commands::setEchoPaused,
                        {{QStringLiteral("paused"), ArgSpec::Type::Boolean}},
                        [&guard](const EchoPauseRequest& request) {
                            guard.set(PrivacyGuard::Source::Paused, request.paused);
                            return Nothing{};
                        });
}

void registerMachineIdCommand(HostBus& bus, const QString& applicationId) {
    bus.registerCommand(commands::getMachineId, {}, [applicationId]() -> Result<QString> {
        const Result<QString> id = readMachineId();
        if (!id)
            return Error{id.error()};
        return appSpecificMachineId(id.value(), applicationId);
    });
}

void registerOsCommands(HostBus& bus) {
    bus.registerCommand(commands::osType, {},
                        [] { return QString(choiceName(native::osType())); });
    bus.registerCommand(commands::osLocale, {}, [] { return native::systemLocale(); });
    bus.registerCommand(commands::waylandSession, {}, [] { return native::waylandSession(); });
}

} // namespace tovik
