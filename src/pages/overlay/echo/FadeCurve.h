#pragma once
// The bubble's fade: CSS's `ease` timing function, cubic-bezier(0.25, 0.1,
// 0.25, 1.0), the curve a web page's opacity transition takes when it names
// none. It rises at once (at a quarter of the time it is at 41 %), so a short
// tap shows.

namespace tovik {

// Progress of the fade, 0..1, at the fraction of its time `t`, 0..1.
double fadeProgress(double t);

// Any CSS cubic-bezier(x1, y1, x2, y2) timing function, x1 and x2 in [0, 1].
class CubicBezierTiming {
public:
    constexpr CubicBezierTiming(double x1, double y1, double x2, double y2)
        : m_cx(3 * x1), m_bx(3 * (x2 - x1) - 3 * x1), m_ax(1 - 3 * x1 - (3 * (x2 - x1) - 3 * x1)),
          m_cy(3 * y1), m_by(3 * (y2 - y1) - 3 * y1), m_ay(1 - 3 * y1 - (3 * (y2 - y1) - 3 * y1)) {}

    // y at the given x, found to within 1e-7 of x.
    double valueAt(double x) const;

    double xAt(double s) const { return ((m_ax * s + m_bx) * s + m_cx) * s; }
    double yAt(double s) const { return ((m_ay * s + m_by) * s + m_cy) * s; }

private:
    double slopeXAt(double s) const { return (3 * m_ax * s + 2 * m_bx) * s + m_cx; }
    double parameterFor(double x) const;

    // x(s) = ax·s³ + bx·s² + cx·s, y likewise: the polynomial form of the curve
    // from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2).
    double m_cx, m_bx, m_ax;
    double m_cy, m_by, m_ay;
};

} // namespace tovik
