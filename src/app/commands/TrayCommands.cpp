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

    bus.registerCommand(commands::trayGetById, {kId}, [&tray](const TrayIdRequest& request) {
        return tray.contains(request.id);
    });

    bus.registerCommand(
        commands::trayCreate, {kId, kIcon, kMenu, kWindow},
        [&tray, owners](const TrayIconRequest& request) -> Result<Nothing> {
            const QString& id = request.properties.id;
            if (tray.contains(id))
                return Error{QStringLiteral("a tray icon with id %1 exists already").arg(id)};
            if (const Status created = tray.create(request.properties, request.menu); !created)
                return Error{created.error()};
            (*owners)[id] = request.window;
            return Nothing{};
        });

    bus.registerCommand(commands::traySetLook, {kId, kIcon}, [&tray](const TrayLookRequest& request) {
        return answerOf(tray.setLook(request.id, request.image, request.tooltip));
    });

    bus.registerCommand(commands::traySetMenu, {kId, kMenu, kWindow},
                        [&tray, owners](const TrayMenuRequest& request) -> Result<Nothing> {
                            if (!tray.contains(request.id))
                                return Error{QStringLiteral("no tray icon with id %1").arg(request.id)};
                            if (const Status set = tray.setMenu(request.id, request.menu); !set)
                                return Error{set.error()};
                            (*owners)[request.id] = request.window;
                            return Nothing{};
                        });
}

} // namespace tovik
