#include "app/commands/StoreCommands.h"

#include "core/bus/HostBus.h"

#include "core/KeyValueStore.h"

namespace tovik {
namespace {

const ArgSpec kPath{QStringLiteral("path"), ArgSpec::Type::String};
const ArgSpec kKey{QStringLiteral("key"), ArgSpec::Type::String};

QString text(const Json& args, const char* name) {
    return QString::fromStdString(args.at(name).get<std::string>());
}

// Runs `use` on the store named by the call's "path", or answers the error.
template <typename Use>
auto withStore(StoreService& stores, Use use) {
    return [&stores, use](const Json& args, CommandReply reply) {
        const Result<KeyValueStore*> store = stores.open(text(args, "path"));
        if (!store) {
            reply(Error{store.error()});
            return;
        }
        reply(use(*store.value(), args));
    };
}

} // namespace

void registerStoreCommands(HostBus& bus, StoreService& stores) {
    bus.registerCommand(QStringLiteral("store_load"), {kPath},
                        withStore(stores, [](KeyValueStore&, const Json&) -> CommandResult {
                            return Json(nullptr);
                        }));
    bus.registerCommand(QStringLiteral("store_get"), {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const Json& args)
                                              -> CommandResult {
                            return store.get(text(args, "key")).value_or(Json(nullptr));
                        }));
    bus.registerCommand(QStringLiteral("store_set"), {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const Json& args)
                                              -> CommandResult {
                            store.set(text(args, "key"),
                                      args.contains("value") ? args.at("value") : Json(nullptr));
                            return Json(nullptr);
                        }));
    bus.registerCommand(QStringLiteral("store_save"), {kPath},
                        withStore(stores, [](KeyValueStore& store, const Json&) -> CommandResult {
                            const Status saved = store.save();
                            if (!saved)
                                return Error{saved.error()};
                            return Json(nullptr);
                        }));
}

} // namespace tovik
