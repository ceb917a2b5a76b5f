#pragma once
// The easing curves of the click effects: time fraction t in [0, 1] to progress.

#include <cmath>
#include <numbers>

namespace tovik {

enum class Easing {
    SineOut,  // sin(t·π/2)
    CubicOut, // 1 − (1 − t)³
};

inline double ease(Easing curve, double t) {
    switch (curve) {
    case Easing::CubicOut: {
        const double u = 1.0 - t;
        return 1.0 - u * u * u;
    }
    case Easing::SineOut:
        break;
    }
    return std::sin(t * std::numbers::pi / 2.0);
}

} // namespace tovik
