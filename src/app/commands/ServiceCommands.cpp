#include "app/commands/ServiceCommands.h"

#include "app/AppContext.h"
#include "core/bus/HostBus.h"
#include "core/bus/ServiceMessages.h"

#include "platform/LoginItem.h"
#include "platform/Opener.h"
#include "platform/PermissionService.h"
#include "platform/ProcessService.h"

#include <QUrl>

#include <functional>

namespace tovik {
namespace {

void registerText(HostBus& bus, const Command<NoArgs, QString>& command, const QString& text) {
    bus.registerCommand(command, {}, [text] { return text; });
}

// The address as an URL when it is one the shell may open: a web page, or a
// mail to someone. Files, scripts and custom schemes are never handed on.
Result<QUrl> openableAddress(const QString& path) {
    const QUrl url(path, QUrl::StrictMode);
    const QString scheme = url.scheme(); // lower case once parsed
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail))
        return Error{QStringLiteral("shell_open opens only http, https and mailto addresses, not %1")
                         .arg(path)};
    return url;
}

} // namespace

void registerAppInfoCommands(HostBus& bus, const AppContext& context) {
    registerText(bus, commands::appName, context.productName);
    registerText(bus, commands::appVersion, context.version);
}

void registerProcessCommands(HostBus& bus, ProcessService& process) {
    // The answer goes out before the process begins to end.
    bus.registerCommand(commands::processExit,
                        {{QStringLiteral("code"), ArgSpec::Type::Number}},
                        [&process](const ExitRequest& request, Reply<Nothing> reply) {
                            reply(Nothing{});
                            process.exit(request.code);
                        });
    bus.registerCommand(commands::processRestart, {}, [&process](Reply<Nothing> reply) {
        reply(Nothing{});
        process.restart();
    });
}

void registerShellCommands(HostBus& bus, Opener& opener) {
    bus.registerCommand(commands::shellOpen, {{QStringLiteral("path"), ArgSpec::Type::String}},
                        [&opener](const OpenRequest& request) -> Result<Nothing> {
                            const Result<QUrl> url = openableAddress(request.path);
                            if (!url)
                                return Error{url.error()};
                            return answerOf(opener.open(url.value()));
                        });
}

void registerAutostartCommands(HostBus& bus, LoginItem& loginItem) {
    bus.registerCommand(commands::autostartIsEnabled, {},
                        [&loginItem] { return loginItem.isEnabled(); });
    bus.registerCommand(commands::autostartEnable, {},
                        [&loginItem] { return answerOf(loginItem.enable()); });
    bus.registerCommand(commands::autostartDisable, {},
                        [&loginItem] { return answerOf(loginItem.disable()); });
}

void registerPermissionCommands(HostBus& bus, PermissionService& permissions) {
    const auto request = [&bus](const Command<NoArgs, Nothing>& command,
                                std::function<void()> ask) {
        bus.registerCommand(command, {}, [ask = std::move(ask)] {
            ask();
            return Nothing{};
        });
    };
    bus.registerCommand(commands::checkAccessibilityPermission, {},
                        [&permissions] { return permissions.accessibilityGranted(); });
    request(commands::requestAccessibilityPermission,
            [&permissions] { permissions.requestAccessibility(); });
    bus.registerCommand(commands::checkInputMonitoringPermission, {},
                        [&permissions] { return permissions.inputMonitoringGranted(); });
    request(commands::requestInputMonitoringPermission,
            [&permissions] { permissions.requestInputMonitoring(); });
    bus.registerCommand(commands::checkScreenRecordingPermission, {},
                        [&permissions] { return permissions.screenRecordingGranted(); });
    request(commands::requestScreenRecordingPermission,
            [&permissions] { permissions.requestScreenRecording(); });
}

} // namespace tovik
