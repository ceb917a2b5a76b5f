#pragma once
// Which monitor the pointer is on, for the drawing-mode toggle.

#include "core/Monitor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovik {

// The space the pointer position is given in.
enum class PointerSpace {
    // Physical pixels of the desktop (X11 root-window coordinates): compared
    // with each monitor's physical rectangle as it is.
    Physical,
    // Logical points (macOS): each monitor's rectangle is divided by its scale
    // factor, left = x / s, right = x / s + width / s, top and bottom alike,
    // every bound truncated toward zero to int32 with saturation.
    Logical,
};

struct PointerMonitorHit {
    // The pointer truncated toward zero to int32 (saturating, NaN giving 0):
    // the position that was tested and that the toggle logs.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Index in the monitor list of the first monitor containing the pointer
    // (left and top edges inside, right and bottom edges outside); nothing
    // when no monitor does.
    std::optional<std::size_t> monitorIndex;

    bool operator==(const PointerMonitorHit&) const = default;
};

PointerMonitorHit findPointerMonitor(double pointerX, double pointerY,
                                     const std::vector<Monitor>& monitors, PointerSpace space);

} // namespace tovik
