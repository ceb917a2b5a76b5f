#include "FadeCurve.h"

#include <algorithm>
#include <cmath>

namespace tovik {
namespace {

constexpr CubicBezierTiming kEase(0.25, 0.1, 0.25, 1.0);
constexpr double kTolerance = 1e-7;

} // namespace

double fadeProgress(double t) {
    return kEase.valueAt(t);
}

double CubicBezierTiming::valueAt(double x) const {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    return yAt(parameterFor(x));
}

// Newton's method from s = x, which converges in a few steps on the curves CSS
// allows; bisection where the slope is too flat for it.
double CubicBezierTiming::parameterFor(double x) const {
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double error = xAt(s) - x;
        if (std::abs(error) < kTolerance)
            return s;
        const double slope = slopeXAt(s);
        if (std::abs(slope) < 1e-6)
            break;
        s -= error / slope;
    }
    double low = 0;
    double high = 1;
    s = x;
    while (low < high) {
        const double at = xAt(s);
        if (std::abs(at - x) < kTolerance)
            return s;
        (x > at ? low : high) = s;
        s = (low + high) / 2;
        if (high - low < kTolerance)
            break;
    }
    return std::clamp(s, 0.0, 1.0);
}

} // namespace tovik
