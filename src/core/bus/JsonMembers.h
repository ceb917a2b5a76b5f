#pragma once
// Reading the members of a bus message: a missing or ill-typed member is an
// error that names it, never an exception.

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

namespace tovik::json {

inline Error missing(const char* name) {
    return Error{QStringLiteral("missing or ill-typed member %1").arg(QLatin1String(name))};
}

inline const Json* member(const Json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The member, or null.
inline const Json& valueOf(const Json& object, const char* name) {
    static const Json null;
    const Json* value = member(object, name);
    return value ? *value : null;
}

inline Result<QString> text(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value || !value->is_string())
        return missing(name);
    return QString::fromStdString(value->get_ref<const std::string&>());
}

inline Result<double> number(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value || !value->is_number())
        return missing(name);
    return value->get<double>();
}

// A flag that must be there.
inline Result<bool> flag(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value || !value->is_boolean())
        return missing(name);
    return value->get<bool>();
}

// A message whose one member is a text: T{text}.
template <typename T>
Result<T> oneText(const Json& object, const char* name) {
    Result<QString> value = text(object, name);
    if (!value)
        return Error{value.error()};
    return T{std::move(value.value())};
}

// An optional flag: its default when absent, an error when not a boolean.
inline Result<bool> flag(const Json& object, const char* name, bool fallback) {
    const Json* value = member(object, name);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        return missing(name);
    return value->get<bool>();
}

} // namespace tovik::json
