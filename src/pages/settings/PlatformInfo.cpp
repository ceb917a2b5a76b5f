#include "PlatformInfo.h"

#include "core/bus/HostBus.h"

namespace tovik {

QString PlatformInfo::osType() {
    if (!m_osType) {
        // A failed question is asked again next time rather than kept as empty.
        const Result<QString> type = m_bus.invokeSync(commands::osType);
        if (!type)
            return {};
        m_osType = type.value();
    }
    return *m_osType;
}

} // namespace tovik
