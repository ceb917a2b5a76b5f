#pragma once
// The last pointer position the input listener saw, in the desktop
// coordinates of the platform's hook. The listener thread is the only writer;
// each value is read and written whole, the pair is not one unit.

#include <atomic>

namespace tovik {

inline std::atomic<double> MOUSE_X{0.0};
inline std::atomic<double> MOUSE_Y{0.0};

} // namespace tovik
