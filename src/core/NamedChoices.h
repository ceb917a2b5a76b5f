#pragma once
// Enums whose values travel as texts (in the settings file, in bus payloads).
//
// Each such enum has one table of names, indexed by its values, in a
// specialisation of ChoiceNames next to the enum:
//
//     template <> struct ChoiceNames<EchoStyle> {
//         static constexpr std::array<const char*, 2> names = {"held", "history"};
//     };
//
// A text is turned into a value once, where it arrives, and a value into its
// text where it leaves; in between the program compares values.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace tovik {

template <class E> struct ChoiceNames;

template <class E>
concept NamedChoice = std::is_enum_v<E> && requires { ChoiceNames<E>::names.size(); };

// The value whose name is exactly `text` (case and spaces count); nothing
// for any other text.
template <NamedChoice E> std::optional<E> choiceNamed(QStringView text) {
    const auto& names = ChoiceNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == QLatin1StringView(names[i]))
            return E(i);
    }
    return std::nullopt;
}

// The name of `value`; empty for a value outside the table.
template <NamedChoice E> QLatin1StringView choiceName(E value) {
    const auto& names = ChoiceNames<E>::names;
    const auto index = std::size_t(value);
    return index < names.size() ? QLatin1StringView(names[index]) : QLatin1StringView();
}

// Every name, in the order of the values.
template <NamedChoice E> QStringList choiceNames() {
    QStringList list;
    for (const char* name : ChoiceNames<E>::names)
        list << QString::fromLatin1(name);
    return list;
}

// How many values have a name.
template <NamedChoice E> constexpr std::size_t choiceCount() {
    return ChoiceNames<E>::names.size();
}

} // namespace tovik
