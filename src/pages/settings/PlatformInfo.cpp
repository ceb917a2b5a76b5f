#include "PlatformInfo.h"

#include "core/bus/HostBus.h"

namespace tovik {

QString PlatformInfo::osType() {
    if (!m_osType) {
        const CommandResult answer = m_bus.invokeSync(commands::osType, Json::object());
        // A failed question is asked again next time rather than kept as empty.
        if (!answer || !answer.value().is_string())
            return {};
        m_osType = QString::fromStdString(answer.value().get<std::string>());
    }
    return *m_osType;
}

} // namespace tovik
