#pragma once

#include <cstdint>

#include <QString>

namespace tovik {

// One monitor as the window host reports it. Position and size are physical
// pixels of the global desktop space (the main display's top-left at 0, 0).
struct Monitor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double scaleFactor = 1.0; // physical pixels per logical point
    QString name;
};

} // namespace tovik
