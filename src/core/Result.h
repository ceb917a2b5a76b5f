#pragma once
// Expected failures travel as values carrying a text, never as exceptions.

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tovik {

struct Error {
    QString text;
};

// Success, or an error text.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error e) : m_error(std::move(e.text)) {}
    static Status ok() { return {}; }

    bool isOk() const { return !m_error.has_value(); }
    explicit operator bool() const { return isOk(); }
    const QString& error() const { return *m_error; }

private:
    std::optional<QString> m_error;
};

// A value, or an error text.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error e) : m_data(std::move(e)) {}

    bool isOk() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return isOk(); }
    const T& value() const { return std::get<T>(m_data); }
    T& value() { return std::get<T>(m_data); }
    T valueOr(T fallback) const { return isOk() ? value() : std::move(fallback); }
    const QString& error() const { return std::get<Error>(m_data).text; }
    Status status() const { return isOk() ? Status::ok() : Status(Error{error()}); }

private:
    std::variant<T, Error> m_data;
};

} // namespace tovik
