#pragma once
// The kind of desktop the host runs on, as the pages' OS information
// ("os_type") names it: "macos", "linux" or "windows".

#include "core/NamedChoices.h"

#include <cstdint>
#include <optional>

namespace tovik {

enum class SystemType : std::uint8_t { MacOS, Linux, Windows };

template <> struct ChoiceNames<SystemType> {
    static constexpr std::array<const char*, 3> names = {"macos", "linux", "windows"};
};

// The system as a page knows it from the host's answer: nothing when the host
// could not say or named a system this build does not know.
using HostSystem = std::optional<SystemType>;

// The name to log for it; empty for nothing.
inline QString hostSystemName(HostSystem system) {
    return system ? QString(choiceName(*system)) : QString();
}

} // namespace tovik
