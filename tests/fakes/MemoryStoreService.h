#pragma once
// Stores that live in memory: what the store service would keep in files.

#include "core/KeyValueStore.h"

#include <map>
#include <memory>

namespace tovik {

class MemoryStore : public KeyValueStore {
public:
    std::optional<Json> get(const QString& key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<Json>(it->second);
    }
    void set(const QString& key, Json value) override { values[key] = std::move(value); }
    Status save() override {
        ++saves;
        if (saveError.isEmpty()) {
            saved = values;
            return Status::ok();
        }
        if (rollBackFailedSave)
            values = saved;
        return Status(Error{saveError});
    }

    std::map<QString, Json> values;
    int saves = 0;
    QString saveError;
    // A failed save also drops what was set since the last good one.
    bool rollBackFailedSave = false;
    std::map<QString, Json> saved;
};

class MemoryStoreService : public StoreService {
public:
    Result<KeyValueStore*> open(const QString& fileName) override {
        if (!openError.isEmpty())
            return Error{openError};
        auto& store = stores[fileName];
        if (!store)
            store = std::make_unique<MemoryStore>();
        return static_cast<KeyValueStore*>(store.get());
    }

    std::map<QString, std::unique_ptr<MemoryStore>> stores;
    QString openError;
};

} // namespace tovik
