#include "app/commands/ServiceCommands.h"

#include "app/AppContext.h"
#include "core/bus/HostBus.h"

#include "platform/LoginItem.h"
#include "platform/Opener.h"
#include "platform/PermissionService.h"
#include "platform/ProcessService.h"

#include <QUrl>

#include <cmath>
#include <functional>
#include <limits>

namespace tovik {
namespace {

CommandResult answer(const Status& status) {
    if (!status)
        return Error{status.error()};
    return Json(nullptr);
}

void registerText(HostBus& bus, const QString& name, const QString& text) {
    bus.registerCommand(name, {}, [value = text.toStdString()](const Json&, CommandReply reply) {
        reply(Json(value));
    });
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
    bus.registerCommand(commands::processExit,
                        {{QStringLiteral("code"), ArgSpec::Type::Number}},
                        [&process](const Json& args, CommandReply reply) {
                            const double code = args.at("code").get<double>();
                            if (code != std::trunc(code) ||
                                code < std::numeric_limits<int>::min() ||
                                code > std::numeric_limits<int>::max()) {
                                reply(Error{QStringLiteral("exit code %1 is not a whole number")
                                                .arg(code)});
                                return;
                            }
                            reply(Json(nullptr));
                            process.exit(int(code));
                        });
    bus.registerCommand(commands::processRestart, {},
                        [&process](const Json&, CommandReply reply) {
                            reply(Json(nullptr));
                            process.restart();
                        });
}

void registerShellCommands(HostBus& bus, Opener& opener) {
    bus.registerCommand(
        commands::shellOpen, {{QStringLiteral("path"), ArgSpec::Type::String}},
        [&opener](const Json& args, CommandReply reply) {
            const Result<QUrl> url =
                openableAddress(QString::fromStdString(args.at("path").get<std::string>()));
            if (!url) {
                reply(Error{url.error()});
                return;
            }
            reply(answer(opener.open(url.value())));
        });
}

void registerAutostartCommands(HostBus& bus, LoginItem& loginItem) {
    bus.registerCommand(commands::autostartIsEnabled, {},
                        [&loginItem](const Json&, CommandReply reply) {
                            const Result<bool> enabled = loginItem.isEnabled();
                            if (!enabled) {
                                reply(Error{enabled.error()});
                                return;
                            }
                            reply(Json(enabled.value()));
                        });
    bus.registerCommand(commands::autostartEnable, {},
                        [&loginItem](const Json&, CommandReply reply) {
                            reply(answer(loginItem.enable()));
                        });
    bus.registerCommand(commands::autostartDisable, {},
                        [&loginItem](const Json&, CommandReply reply) {
                            reply(answer(loginItem.disable()));
                        });
}

void registerPermissionCommands(HostBus& bus, PermissionService& permissions) {
    const auto command = [&bus](const QString& name, std::function<Json()> answer) {
        bus.registerCommand(name, {},
                            [answer = std::move(answer)](const Json&, CommandReply reply) {
                                reply(answer());
                            });
    };
    command(commands::checkAccessibilityPermission,
            [&permissions] { return Json(permissions.accessibilityGranted()); });
    command(commands::requestAccessibilityPermission, [&permissions] {
        permissions.requestAccessibility();
        return Json(nullptr);
    });
    command(commands::checkInputMonitoringPermission,
            [&permissions] { return Json(permissions.inputMonitoringGranted()); });
    command(commands::requestInputMonitoringPermission, [&permissions] {
        permissions.requestInputMonitoring();
        return Json(nullptr);
    });
    command(commands::checkScreenRecordingPermission,
            [&permissions] { return Json(permissions.screenRecordingGranted()); });
    command(commands::requestScreenRecordingPermission, [&permissions] {
        permissions.requestScreenRecording();
        return Json(nullptr);
    });
}

} // namespace tovik
