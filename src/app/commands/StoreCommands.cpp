#include "app/commands/StoreCommands.h"

#include "core/KeyValueStore.h"
#include "core/bus/HostBus.h"
#include "core/bus/StoreMessages.h"

#include <type_traits>

namespace tovik {
namespace {

const ArgSpec kPath{QStringLiteral("path"), ArgSpec::Type::String};
const ArgSpec kKey{QStringLiteral("key"), ArgSpec::Type::String};

// Runs `use` on the store named by the call's "path", or answers the error.
template <typename Use>
auto withStore(StoreService& stores, Use use) {
    using Answer = std::invoke_result_t<Use&, KeyValueStore&, const StoreRequest&>;
    return [&stores, use](const StoreRequest& request) -> Answer {
        const Result<KeyValueStore*> store = stores.open(request.path);
        if (!store)
            return Error{store.error()};
        return use(*store.value(), request);
    };
}

} // namespace

void registerStoreCommands(HostBus& bus, StoreService& stores) {
    bus.registerCommand(commands::storeLoad, {kPath},
                        withStore(stores, [](KeyValueStore&, const StoreRequest&) {
                            return Result<Nothing>(Nothing{});
                        }));
    bus.registerCommand(commands::storeGet, {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest& request) {
                            return Result<Json>(store.get(request.key).value_or(Json(nullptr)));
                        }));
    bus.registerCommand(commands::storeSet, {kPath, kKey},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest& request) {
                            store.set(request.key, request.value.value_or(Json(nullptr)));
                            return Result<Nothing>(Nothing{});
                        }));
    bus.registerCommand(commands::storeSave, {kPath},
                        withStore(stores, [](KeyValueStore& store, const StoreRequest&) {
                            return answerOf(store.save());
                        }));
}

} // namespace tovik
