#pragma once
// How a C++ value travels the bus: its JSON form, and back. A message type
// carries its codec as members (`Json toJson() const; static Result<T>
// fromJson(const Json&)`); the plain values that commands answer (a flag, a
// text, a text or null, a JSON document, nothing) have theirs here, so that
// a caller gets the value itself. Reading answers an error for ill-typed
// JSON, never throws.

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

#include <concepts>
#include <optional>

namespace tovik {

template <typename T>
concept MemberCodec = requires(const T& value, const Json& json) {
    { value.toJson() } -> std::convertible_to<Json>;
    { T::fromJson(json) } -> std::same_as<Result<T>>;
};

template <typename T>
struct BusCodecOf;

template <MemberCodec T>
struct BusCodecOf<T> {
    static Json toJson(const T& value) { return value.toJson(); }
    static Result<T> fromJson(const Json& json) { return T::fromJson(json); }
};

// A flag; null, an answer that says nothing, reads as false.
template <>
struct BusCodecOf<bool> {
    static Json toJson(bool value) { return value; }
    static Result<bool> fromJson(const Json& json) {
        if (json.is_null())
            return false;
        if (!json.is_boolean())
            return Error{QStringLiteral("not a boolean: %1").arg(toQString(json))};
        return json.get<bool>();
    }
};

template <>
struct BusCodecOf<QString> {
    static Json toJson(const QString& value) { return value.toStdString(); }
    static Result<QString> fromJson(const Json& json) {
        if (!json.is_string())
            return Error{QStringLiteral("not a text: %1").arg(toQString(json))};
        return QString::fromStdString(json.get_ref<const std::string&>());
    }
};

// A text, or null.
template <>
struct BusCodecOf<std::optional<QString>> {
    static Json toJson(const std::optional<QString>& value) {
        return value ? Json(value->toStdString()) : Json(nullptr);
    }
    static Result<std::optional<QString>> fromJson(const Json& json) {
        if (json.is_null())
            return std::optional<QString>();
        const Result<QString> text = BusCodecOf<QString>::fromJson(json);
        if (!text)
            return Error{text.error()};
        return std::optional<QString>(text.value());
    }
};

// A JSON document as it is: a value of the settings store, or a fake's message.
template <>
struct BusCodecOf<Json> {
    static Json toJson(const Json& value) { return value; }
    static Result<Json> fromJson(const Json& json) { return json; }
};

template <typename T>
concept BusCodec = std::copy_constructible<T> && requires(const T& value, const Json& json) {
    { BusCodecOf<T>::toJson(value) } -> std::convertible_to<Json>;
    { BusCodecOf<T>::fromJson(json) } -> std::same_as<Result<T>>;
};

// The arguments of a command that takes none: {} on the wire.
struct NoArgs {
    Json toJson() const { return Json::object(); }
    static Result<NoArgs> fromJson(const Json&) { return NoArgs{}; }
};

// The answer of a command that only succeeds or fails, and the payload of an
// event that carries nothing: null on the wire.
struct Nothing {
    Json toJson() const { return nullptr; }
    static Result<Nothing> fromJson(const Json&) { return Nothing{}; }
};

// A status as the answer of a command that answers nothing.
inline Result<Nothing> answerOf(const Status& status) {
    if (!status)
        return Error{status.error()};
    return Nothing{};
}

} // namespace tovik
