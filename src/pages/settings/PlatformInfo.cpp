#include "PlatformInfo.h"

#include "core/bus/HostBus.h"

namespace tovik {

QString PlatformInfo::osType() {
    if (!m_osType) {
        // A failed question is asked again next time rather than kept as empty.
        m_osType = answeredText(m_bus.invokeSync(commands::osType, Json::object()));
        if (!m_osType)
            return {};
    }
    return *m_osType;
}

} // namespace tovik
