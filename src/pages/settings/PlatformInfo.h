#pragma once
// Which system the host runs on, asked of the host ("os_type") once and kept.

#include "core/SystemType.h"

#include <optional>

namespace tovik {

class HostBus;

class PlatformInfo {
public:
    explicit PlatformInfo(HostBus& bus) : m_bus(bus) {}

    // Nothing when the host cannot say or names a system this build does not know.
    HostSystem system();

    bool isWin() { return system() == SystemType::Windows; }
    bool isMac() { return system() == SystemType::MacOS; }
    bool isLinux() { return system() == SystemType::Linux; }

private:
    HostBus& m_bus;
    std::optional<HostSystem> m_system; // once the host has answered
};

} // namespace tovik
