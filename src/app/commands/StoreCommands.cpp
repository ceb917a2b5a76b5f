#include "app/commands/StoreCommands.h"

#include "core/KeyValueStore.h"
#include "core/bus/HostBus.h"
#include "core/bus/StoreMessages.h"

namespace tovik {
namespace {

const ArgSpec kPath{QStringLiteral("path"), ArgSpec::Type::String};
const ArgSpec kKey{QStringLiteral("key"), ArgSpec::Type::String};

// Runs `use` on the store named by the call's "path", or answers the error.
template <typename Use>
auto withStore(StoreService& stores, Use use) {
    return [&stores, use](const StoreRequest& request, CommandReply reply) {
        const Result<KeyValueStore*> store = stores.open(request.path);
        if (!store) {
            reply(Error{store.error()});
            return;
        }
        reply(use(*store.value(), request));
    };
}

} // namespace

void registerStoreCommands(HostBus& bus, StoreService& stores) {
    bus.registerCommand(commands::storeLoad, {kPath},
                        withStore(stores, [](KeyValueStore&, const StoreRequest&) -> CommandResult {
                            return Json(nullptr);
                        }));
    bus.registerCommand(commands::storeGet, {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest& request)
                                              -> CommandResult {
                            return store.get(request.key).value_or(Json(nullptr));
                        }));
    bus.registerCommand(commands::storeSet, {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest& request)
                                              -> CommandResult {
                            store.set(request.key, request.value.value_or(Json(nullptr)));
                            return Json(nullptr);
                        }));
    bus.registerCommand(commands::storeSave, {kPath},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest&) -> CommandResult {
                            const Status saved = store.save();
                            if (!saved)
                                return Error{saved.error()};
                            return Json(nullptr);
                        }));
}

} // namespace tovik
