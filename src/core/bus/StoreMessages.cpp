#include "core/bus/StoreMessages.h"

#include "core/bus/JsonMembers.h"

namespace tovik {

Json StoreRequest::toJson() const {
    Json json{{"path", path.toStdString()}};
    if (!key.isEmpty())
        json["key"] = key.toStdString();
    if (value)
        json["value"] = *value;
    return json;
}

Result<StoreRequest> StoreRequest::fromJson(const Json& json) {
    Result<QString> path = json::text(json, "path");
    if (!path)
        return Error{path.error()};
    StoreRequest request{std::move(path.value()), {}, std::nullopt};
    if (Result<QString> key = json::text(json, "key"))
        request.key = std::move(key.value());
    if (const Json* value = json::member(json, "value"))
        request.value = *value;
    return request;
}

} // namespace tovik
