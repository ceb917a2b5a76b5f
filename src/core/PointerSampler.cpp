#include "core/PointerSampler.h"

namespace tovik {

std::optional<PointerSample> PointerSampler::take(PointerSample now) {
    if (m_sent == now)
        return std::nullopt;
    m_sent = now;
    return now;
}

} // namespace tovik
