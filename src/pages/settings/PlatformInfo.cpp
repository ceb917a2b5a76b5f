#include "PlatformInfo.h"

#include "core/bus/HostBus.h"

namespace tovik {

HostSystem PlatformInfo::system() {
    if (!m_system) {
        // A failed question is asked again next time rather than kept as empty.
        const Result<QString> type = m_bus.invokeSync(commands::osType);
        if (!type)
            return std::nullopt;
        m_system = choiceNamed<SystemType>(type.value());
    }
    return *m_system;
}

bool PlatformInfo::isWaylandSession() {
    if (!m_wayland) {
        const Result<bool> wayland = m_bus.invokeSync(commands::waylandSession);
        if (!wayland)
            return false;
        m_wayland = wayland.value();
    }
    return *m_wayland;
}

} // namespace tovik
