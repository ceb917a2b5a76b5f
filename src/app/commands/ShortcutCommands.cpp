#include "app/commands/ShortcutCommands.h"

#include "core/GlobalShortcuts.h"
#include "core/bus/HostBus.h"
#include "core/bus/ShortcutMessages.h"

#include <map>
#include <memory>

namespace tovik {
namespace {

const ArgSpec kShortcut{QStringLiteral("shortcut"), ArgSpec::Type::String};

CommandResult answer(const Status& status) {
    if (!status)
        return Error{status.error()};
    return Json(nullptr);
}

} // namespace

void registerShortcutCommands(HostBus& bus, GlobalShortcuts& shortcuts) {
    // Which window registered each shortcut, by the text it was registered with.
    auto owners = std::make_shared<std::map<QString, QString>>();

    QObject::connect(&shortcuts, &GlobalShortcuts::shortcutEvent, &bus,
                     [&bus, owners](const QString& accelerator, ShortcutState state) {
                         const auto it = owners->find(accelerator);
                         if (it == owners->end())
                             return;
                         bus.emitEvent(EventTarget::label(it->second), events::shortcutEvent,
                                       ShortcutEvent{accelerator, state});
                     });

    bus.registerCommand(commands::shortcutIsRegistered, {kShortcut},
                        [&shortcuts](const ShortcutRequest& request, CommandReply reply) {
                            reply(Json(shortcuts.isRegistered(request.accelerator)));
                        });
    bus.registerCommand(
        commands::shortcutRegister,
        {kShortcut, {QStringLiteral("window"), ArgSpec::Type::String}},
        [&shortcuts, owners](const ShortcutRequest& request, CommandReply reply) {
            const Status registered = shortcuts.registerShortcut(request.accelerator);
            if (registered)
                (*owners)[request.accelerator] = request.window;
            reply(answer(registered));
        });
    bus.registerCommand(commands::shortcutUnregister, {kShortcut},
                        [&shortcuts, owners](const ShortcutRequest& request, CommandReply reply) {
                            const QString& accelerator = request.accelerator;
                            const Status released = shortcuts.unregisterShortcut(accelerator);
                            if (released)
                                owners->erase(accelerator);
                            reply(answer(released));
                        });
}

} // namespace tovik
