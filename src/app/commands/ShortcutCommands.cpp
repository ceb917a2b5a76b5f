#include "app/commands/ShortcutCommands.h"

#include "core/bus/HostBus.h"

#include "core/GlobalShortcuts.h"

#include <map>
#include <memory>

namespace tovik {
namespace {

const ArgSpec kShortcut{QStringLiteral("shortcut"), ArgSpec::Type::String};

QString text(const Json& args, const char* name) {
    return QString::fromStdString(args.at(name).get<std::string>());
}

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
                         const char* name = state == ShortcutState::Pressed ? "Pressed"
                                                                            : "Released";
                         bus.emitEvent(EventTarget::label(it->second),
                                       QStringLiteral("shortcut-event"),
                                       Json{{"shortcut", accelerator.toStdString()},
                                            {"state", name}});
                     });

    bus.registerCommand(QStringLiteral("shortcut_is_registered"), {kShortcut},
                        [&shortcuts](const Json& args, CommandReply reply) {
                            reply(Json(shortcuts.isRegistered(text(args, "shortcut"))));
                        });
    bus.registerCommand(
        QStringLiteral("shortcut_register"),
        {kShortcut, {QStringLiteral("window"), ArgSpec::Type::String}},
        [&shortcuts, owners](const Json& args, CommandReply reply) {
            const QString accelerator = text(args, "shortcut");
            const Status registered = shortcuts.registerShortcut(accelerator);
            if (registered)
                (*owners)[accelerator] = text(args, "window");
            reply(answer(registered));
        });
    bus.registerCommand(QStringLiteral("shortcut_unregister"), {kShortcut},
                        [&shortcuts, owners](const Json& args, CommandReply reply) {
                            const QString accelerator = text(args, "shortcut");
                            const Status released = shortcuts.unregisterShortcut(accelerator);
                            if (released)
                                owners->erase(accelerator);
                            reply(answer(released));
                        });
}

} // namespace tovik
