#pragma once
// The host's key-value store service: JSON values under text keys, kept in
// memory and written to one file per store in the per-user data folder.
//
// Stores are used on the main thread only, which serialises their operations.

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

#include <optional>

namespace tovik {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value under `key`, or nothing.
    virtual std::optional<Json> get(const QString& key) const = 0;
    // Takes effect in memory at once; reaches the file with the next save().
    virtual void set(const QString& key, Json value) = 0;
    // Writes every key to the store's file: at once, or, when the file was
    // written a moment ago, a moment later (see JsonFileStore).
    virtual Status save() = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // The store kept in `fileName` ("settings.bin") of the data folder. There
    // is one store per file: opening a name that is already open hands back
    // the same store. The service owns its stores and keeps them as long as
    // it lives, which is the whole run.
    virtual Result<KeyValueStore*> open(const QString& fileName) = 0;
};

} // namespace tovik
