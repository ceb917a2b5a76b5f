#pragma once
// Monitors for tests, in one line each.

#include "core/Monitor.h"

namespace tovik {

inline Monitor monitor(int x, int y, unsigned width, unsigned height, double scale = 1.0) {
    Monitor m;
    m.x = x;
    m.y = y;
    m.width = width;
    m.height = height;
    m.scaleFactor = scale;
    return m;
}

} // namespace tovik
