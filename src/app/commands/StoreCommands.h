#pragma once
// The key-value store service on the bus, for the pages:
//   "store_load" {"path"}               opens the store kept in that file
//   "store_get"  {"path", "key"}        its value, or null
//   "store_set"  {"path", "key", "value"}
//   "store_save" {"path"}               writes the store to its file, at once or
//                                       a moment later (see JsonFileStore)

namespace tovik {

class HostBus;
class StoreService;

void registerStoreCommands(HostBus& bus, StoreService& stores);

} // namespace tovik
