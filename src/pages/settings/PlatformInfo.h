#pragma once
// Which system the host runs on, and in which session, asked of the host once
// and kept.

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

    // A Wayland session ("wayland_session"): false when the host cannot say.
    bool isWaylandSession();

private:
    HostBus& m_bus;
    std::optional<HostSystem> m_system; // once the host has answered
    std::optional<bool> m_wayland;
};

} // namespace tovik
