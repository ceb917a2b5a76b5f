#pragma once
// Which system the host runs on, asked of the host ("os_type") once and kept.

#include <QString>

#include <optional>

namespace tovik {

class HostBus;

class PlatformInfo {
public:
    explicit PlatformInfo(HostBus& bus) : m_bus(bus) {}

    // "linux", "macos" or "windows"; empty when the host cannot say.
    QString osType();

    bool isWin() { return osType() == QLatin1String("windows"); }
    bool isMac() { return osType() == QLatin1String("macos"); }
    bool isLinux() { return osType() == QLatin1String("linux"); }

private:
    HostBus& m_bus;
    std::optional<QString> m_osType;
};

} // namespace tovik
