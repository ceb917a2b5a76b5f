#include "BusStoreService.h"

#include "core/bus/HostBus.h"

namespace tovik {
namespace {

class BusKeyValueStore : public KeyValueStore {
public:
    BusKeyValueStore(HostBus& bus, QString path) : m_bus(bus), m_path(std::move(path)) {}

    std::optional<Json> get(const QString& key) const override {
        const CommandResult value = m_bus.invokeSync(
            QStringLiteral("store_get"), Json{{"path", m_path.toStdString()},
                                              {"key", key.toStdString()}});
        if (!value || value.value().is_null())
            return std::nullopt;
        return value.value();
    }

    void set(const QString& key, Json value) override {
        (void)m_bus.invokeSync(QStringLiteral("store_set"),
                               Json{{"path", m_path.toStdString()},
                                    {"key", key.toStdString()},
                                    {"value", std::move(value)}});
    }

    Status save() override {
        const CommandResult saved =
            m_bus.invokeSync(QStringLiteral("store_save"), Json{{"path", m_path.toStdString()}});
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
    const CommandResult opened =
        m_bus.invokeSync(QStringLiteral("store_load"), Json{{"path", fileName.toStdString()}});
    if (!opened)
        return Error{opened.error()};
    auto handle = std::make_unique<BusKeyValueStore>(m_bus, fileName);
    KeyValueStore* raw = handle.get();
    m_handles.emplace(fileName, std::move(handle));
    return raw;
}

} // namespace tovik
