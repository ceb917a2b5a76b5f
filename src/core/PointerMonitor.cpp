#include "core/PointerMonitor.h"

#include "core/Conversions.h"

namespace tovik {
namespace {

// Bounds are 64-bit so that a physical rectangle reaching past int32 keeps its
// true right and bottom edges instead of wrapping.
struct Bounds {
    std::int64_t left;
    std::int64_t right;
    std::int64_t top;
    std::int64_t bottom;
};

Bounds physicalBounds(const Monitor& m) {
    return {m.x, std::int64_t(m.x) + m.width, m.y, std::int64_t(m.y) + m.height};
}

Bounds logicalBounds(const Monitor& m) {
    const double s = m.scaleFactor;
    return {saturatingToInt32(m.x / s), saturatingToInt32(m.x / s + m.width / s),
            saturatingToInt32(m.y / s), saturatingToInt32(m.y / s + m.height / s)};
}

} // namespace

PointerMonitorHit findPointerMonitor(double pointerX, double pointerY,
                                     const std::vector<Monitor>& monitors, PointerSpace space) {
    PointerMonitorHit hit;
    hit.x = saturatingToInt32(pointerX);
    hit.y = saturatingToInt32(pointerY);
    for (std::size_t n = 0; n < monitors.size(); ++n) {
        const Bounds b = space == PointerSpace::Physical ? physicalBounds(monitors[n])
                                                         : logicalBounds(monitors[n]);
        if (b.left <= hit.x && hit.x < b.right && b.top <= hit.y && hit.y < b.bottom) {
            hit.monitorIndex = n;
            break;
        }
    }
    return hit;
}

} // namespace tovik
