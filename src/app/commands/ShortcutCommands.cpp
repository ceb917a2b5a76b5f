#include "app/commands/ShortcutCommands.h"

#include "core/GlobalShortcuts.h"
#include "core/bus/HostBus.h"
#include "core/bus/ShortcutMessages.h"

#include <map>
#include <memory>

namespace tovik {
namespace {

const ArgSpec kShortcut{QStringLiteral("shortcut"), ArgSpec::Type::String};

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
                        [&shortcuts](const ShortcutRequest& request) {
                            return shortcuts.isRegistered(request.accelerator);
                        });
    bus.registerCommand(commands::shortcutRegister,
                        {kShortcut, {QStringLiteral("window"), ArgSpec::Type::String}},
                        [&shortcuts, owners](const ShortcutRequest& request) {
                            const Status registered =
                                shortcuts.registerShortcut(request.accelerator);
                            if (registered)
                                (*owners)[request.accelerator] = request.window;
                            return answerOf(registered);
                        });
    bus.registerCommand(commands::shortcutUnregister, {kShortcut},
                        [&shortcuts, owners](const ShortcutRequest& request) {
                            const QString& accelerator = request.accelerator;
                            const Status released = shortcuts.unregisterShortcut(accelerator);
                            if (released)
                                owners->erase(accelerator);
                            return answerOf(released);
                        });
}

} // namespace tovik
