#pragma once
// The page's view of the host's store service: every operation is a command
// on the bus ("store_load", "store_get", "store_set", "store_save").

#include "core/KeyValueStore.h"

#include <map>
#include <memory>

namespace tovik {

class HostBus;

class BusStoreService : public StoreService {
public:
    explicit BusStoreService(HostBus& bus);
    ~BusStoreService() override;

    Result<KeyValueStore*> open(const QString& fileName) override;

private:
    HostBus& m_bus;
    std::map<QString, std::unique_ptr<KeyValueStore>> m_handles;
};

} // namespace tovik
