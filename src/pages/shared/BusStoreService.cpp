#include "BusStoreService.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/StoreMessages.h"

namespace tovik {
namespace {

class BusKeyValueStore : public KeyValueStore {
public:
    BusKeyValueStore(HostBus& bus, QString path) : m_bus(bus), m_path(std::move(path)) {}

    std::optional<Json> get(const QString& key) const override {
        const Result<Json> value =
            m_bus.invokeSync(commands::storeGet, StoreRequest{m_path, key, std::nullopt});
        if (!value || value.value().is_null())
            return std::nullopt;
        return value.value();
    }

    void set(const QString& key, Json value) override {
        const Result<Nothing> stored =
            m_bus.invokeSync(commands::storeSet, StoreRequest{m_path, key, std::move(value)});
        warnIfFailed(stored.status(), lcBus, u"Storing a value");
    }

    Status save() override {
        const Result<Nothing> saved =
            m_bus.invokeSync(commands::storeSave, StoreRequest{m_path, {}, std::nullopt});
        return saved.status();
    }

private:
    HostBus& m_bus;
    QString m_path;
};

} // namespace

BusStoreService::BusStoreService(HostBus& bus) : m_bus(bus) {}
BusStoreService::~BusStoreService() = default;

Result<KeyValueStore*> BusStoreService::open(const QString& fileName) {
    if (const auto it = m_handles.find(fileName); it != m_handles.end())
        return it->second.get();
    const Result<Nothing> opened =
        m_bus.invokeSync(commands::storeLoad, StoreRequest{fileName, {}, std::nullopt});
    if (!opened)
        return Error{opened.error()};
    auto handle = std::make_unique<BusKeyValueStore>(m_bus, fileName);
    KeyValueStore* raw = handle.get();
    m_handles.emplace(fileName, std::move(handle));
    return raw;
}

} // namespace tovik
