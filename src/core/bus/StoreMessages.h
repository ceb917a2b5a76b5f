#pragma once
// The settings files on the bus, each named by its file name ("path"):
//   "store_load" {"path"}               opens the file (reads it once)
//   "store_get"  {"path", "key"}        a member, or null
//   "store_set"  {"path", "key", "value"?}
//   "store_save" {"path"}               writes the file

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

#include <optional>

namespace tovik {

struct StoreRequest {
    QString path;
    QString key;               // store_get, store_set
    std::optional<Json> value; // store_set; absent means null

    Json toJson() const;
    static Result<StoreRequest> fromJson(const Json& json);
};

} // namespace tovik
