#include "PlatformInfo.h"

#include "core/bus/HostBus.h"

namespace tovik {

HostSystem PlatformInfo::system() {
    if (!m_system) {
        // A failed question is asked again next time rather than kept as empty.
        const std::optional<QString> answer =
            answeredText(m_bus.invokeSync(commands::osType, Json::object()));
        if (!answer)
            return std::nullopt;
        m_system = choiceNamed<SystemType>(*answer);
    }
    return *m_system;
}

} // namespace tovik
