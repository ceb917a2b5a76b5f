#pragma once
// One JSON type for the bus and the settings store: it keeps member order,
// which the settings file relies on, and pretty-prints with any indent.

#include <nlohmann/json.hpp>

#include <QString>

namespace tovik {

using Json = nlohmann::ordered_json;

inline QString toQString(const Json& json) { return QString::fromStdString(json.dump()); }

} // namespace tovik
