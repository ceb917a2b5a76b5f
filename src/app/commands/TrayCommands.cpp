#include "app/commands/TrayCommands.h"

#include "core/bus/HostBus.h"
#include "core/bus/TrayMessages.h"

#include <map>
#include <memory>

namespace tovik {
namespace {

const ArgSpec kId{QStringLiteral("id"), ArgSpec::Type::String};
const ArgSpec kMenu{QStringLiteral("menu"), ArgSpec::Type::Array};
const ArgSpec kWindow{QStringLiteral("window"), ArgSpec::Type::String};
const ArgSpec kIcon{QStringLiteral("icon"), ArgSpec::Type::String};

} // namespace

void registerTrayCommands(HostBus& bus, TrayService& tray) {
    // The window whose page set each icon's current menu.
    auto owners = std::make_shared<std::map<QString, QString>>();

    QObject::connect(&tray, &TrayService::itemChosen, &bus,
                     [&bus, owners](const QString& trayId, const QString& itemId) {
                         const auto it = owners->find(trayId);
                         if (it == owners->end())
                             return;
                         bus.emitEvent(EventTarget::label(it->second), events::trayMenuItem,
                                       TrayMenuItem{itemId});
                     });

    bus.registerCommand(commands::trayGetById, {kId}, [&tray](const Json& args, CommandReply reply) {
        reply(Json(tray.contains(QString::fromStdString(args.at("id").get<std::string>()))));
    });

    bus.registerCommand(
        commands::trayCreate, {kId, kIcon, kMenu, kWindow},
        [&tray, owners](const TrayIconRequest& request, CommandReply reply) {
            const QString& id = request.properties.id;
            if (tray.contains(id)) {
                reply(Error{QStringLiteral("a tray icon with id %1 exists already").arg(id)});
                return;
            }
            if (const Status created = tray.create(request.properties, request.menu); !created) {
                reply(Error{created.error()});
                return;
            }
            (*owners)[id] = request.window;
            reply(Json(nullptr));
        });

    bus.registerCommand(commands::traySetLook, {kId, kIcon},
                        [&tray](const TrayLookRequest& request, CommandReply reply) {
                            if (const Status set =
                                    tray.setLook(request.id, request.image, request.tooltip);
                                !set) {
                                reply(Error{set.error()});
                                return;
                            }
                            reply(Json(nullptr));
                        });

    bus.registerCommand(commands::traySetMenu, {kId, kMenu, kWindow},
                        [&tray, owners](const TrayMenuRequest& request, CommandReply reply) {
                            if (!tray.contains(request.id)) {
                                reply(Error{QStringLiteral("no tray icon with id %1").arg(request.id)});
                                return;
                            }
                            if (const Status set = tray.setMenu(request.id, request.menu); !set) {
                                reply(Error{set.error()});
                                return;
                            }
                            (*owners)[request.id] = request.window;
                            reply(Json(nullptr));
                        });
}

} // namespace tovik
