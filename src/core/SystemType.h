#pragma once
// The kind of desktop the host runs on, as the pages' OS information
// ("os_type") names it: "macos", "linux" or "windows".

#include "core/NamedChoices.h"

#include <cstdint>

namespace tovik {

enum class SystemType : std::uint8_t { MacOS, Linux, Windows };

template <> struct ChoiceNames<SystemType> {
    static constexpr std::array<const char*, 3> names = {"macos", "linux", "windows"};
};

} // namespace tovik
