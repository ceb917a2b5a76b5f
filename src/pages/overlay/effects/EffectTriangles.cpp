#include "EffectTriangles.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovik {

namespace {

constexpr double kTolerancePx = 0.05;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Segments of a whole circle of radius r within the tolerance.
int segmentsFor(double r) {
    if (r <= 2 * kTolerancePx)
        return 8;
    return std::clamp(int(std::ceil(std::numbers::pi / std::acos(1 - kTolerancePx / r))), 8, 720);
}

// The radius of the regular n-gon whose area is the circle's.
double polygonRadius(double r, int n) {
    const double step = kTwoPi / n;
    return r * std::sqrt(step / std::sin(step));
}

QColor withOpacity(const Rgba& c, double opacity) {
    QColor q(c.r, c.g, c.b);
    q.setAlphaF(float(std::clamp(c.a * opacity, 0.0, 1.0)));
    return q;
}

// Unit vectors at equal steps of angle, clockwise on screen, turned by one
// rotation each rather than by a sine and cosine per point.
class Turn {
public:
    Turn(double start, double step)
        : m_x(std::cos(start)), m_y(std::sin(start)), m_c(std::cos(step)), m_s(std::sin(step)) {}
    QPointF unit() const { return {m_x, m_y}; }
    void next() {
        const double x = m_x * m_c - m_y * m_s;
        m_y = m_x * m_s + m_y * m_c;
        m_x = x;
    }

private:
    double m_x, m_y, m_c, m_s;
};

// Turns a vector clockwise on screen (y points down).
QPointF turned(QPointF v, double c, double s) {
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

class Runs {
public:
    Runs(std::vector<QPointF>& points, std::vector<TriangleRun>& runs)
        : m_points(points), m_runs(runs) {}

    void begin(TriangleMode mode, const QColor& colour) {
        m_runs.push_back({mode, int(m_points.size()), 0, colour});
    }
    void add(QPointF p) {
        m_points.push_back(p);
        ++m_runs.back().count;
    }

private:
    std::vector<QPointF>& m_points;
    std::vector<TriangleRun>& m_runs;
};

void circleFill(Runs& runs, QPointF centre, double r, const QColor& colour) {
    const int n = segmentsFor(r);
    const double pr = polygonRadius(r, n);
    runs.begin(TriangleMode::Fan, colour);
    runs.add(centre);
    Turn turn(0.0, kTwoPi / n);
    for (int i = 0; i <= n; ++i, turn.next())
        runs.add(centre + turn.unit() * pr);
}

// The band between the radii from startAngle clockwise over sweep.
void circleBand(Runs& runs, QPointF centre, double inner, double outer, double startAngle,
                double sweep, const QColor& colour) {
    const int whole = segmentsFor(outer);
    const bool closed = sweep >= kTwoPi;
    const int n = closed ? whole : std::max(1, int(std::ceil(whole * sweep / kTwoPi)));
    // A closed band keeps the area of its ring; an arc keeps its ends on the circle.
    const double ro = closed ? polygonRadius(outer, n) : outer;
    const double ri = closed && inner > 0 ? polygonRadius(inner, n) : inner;
    runs.begin(TriangleMode::Strip, colour);
    Turn turn(startAngle, sweep / n);
    for (int i = 0; i <= n; ++i, turn.next()) {
        const QPointF u = turn.unit();
        runs.add(centre + u * ro);
        runs.add(centre + u * ri);
    }
}

// The square's corners and edge normals in its own frame, clockwise from the
// top-left; edge k runs from corner k to corner k + 1.
constexpr QPointF kCorners[5] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
constexpr QPointF kNormals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

void squareFill(Runs& runs, const ElementState& e, QPointF centre, double c, double s,
                const QColor& colour) {
    runs.begin(TriangleMode::Fan, colour);
    for (int k = 0; k < 4; ++k)
        runs.add(centre + turned(kCorners[k] * e.radius, c, s));
}

// The stroke of the square's outline over fraction, as the painter draws a
// polyline (flat ends, mitred corners) or, whole, a closed polygon.
void squareStroke(Runs& runs, const ElementState& e, double fraction, QPointF centre, double c,
                  double s, const QColor& colour) {
    const double r = e.radius;
    const double half = e.strokeWidth / 2;
    const double outer = r + half;
    const double inner = std::max(0.0, r - half);
    auto place = [&](QPointF local) { return centre + turned(local, c, s); };
    runs.begin(TriangleMode::Strip, colour);
    if (fraction >= 1.0) {
        for (int k = 0; k <= 4; ++k) {
            runs.add(place(kCorners[k] * outer));
            runs.add(place(kCorners[k] * inner));
        }
        return;
    }
    auto across = [&](QPointF onOutline, int edge) {
        runs.add(place(onOutline + kNormals[edge] * half));
        runs.add(place(onOutline - kNormals[edge] * half));
    };
    across(kCorners[0] * r, 0);
    for (int corner = 1; corner < 4 && corner / 4.0 < fraction; ++corner) {
        runs.add(place(kCorners[corner] * outer));
        runs.add(place(kCorners[corner] * inner));
    }
    const double along = fraction * 4.0;
    const int edge = std::clamp(int(std::ceil(along)) - 1, 0, 3);
    const double t = along - edge;
    across((kCorners[edge] + (kCorners[edge + 1] - kCorners[edge]) * t) * r, edge);
}

} // namespace

void appendElementTriangles(const ElementState& e, QPointF offset, std::vector<QPointF>& points,
                            std::vector<TriangleRun>& runs) {
    if (!e.visible)
        return;
    Runs out(points, runs);
    const QPointF centre = e.centre + offset;
    const bool square = e.shape == FigureShape::Square;
    const double angle = e.rotationDeg * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    if (e.fill.a > 0.0) {
        const QColor fill = withOpacity(e.fill, e.opacity);
        if (square)
            squareFill(out, e, centre, c, s, fill);
        else
            circleFill(out, centre, e.radius, fill);
    }
    if (!(e.stroke.a > 0.0 && e.strokeWidth > 0.0 && e.dashFraction > 0.0))
        return;
    const QColor stroke = withOpacity(e.stroke, e.opacity);
    const double fraction = std::min(1.0, e.dashFraction);
    if (square) {
        squareStroke(out, e, fraction, centre, c, s, stroke);
        return;
    }
    const double half = e.strokeWidth / 2;
    if (fraction >= 1.0) {
        circleBand(out, centre, std::max(0.0, e.radius - half), e.radius + half, 0.0, kTwoPi,
                   stroke);
        return;
    }
    // The painter's arc: its angles in whole sixteenths of a degree.
    const double startDeg = -qRound(-e.rotationDeg * 16.0) / 16.0;
    const double sweepDeg = -qRound(-360.0 * 16.0 * fraction) / 16.0;
    constexpr double toRadians = std::numbers::pi / 180.0;
    circleBand(out, centre, std::max(0.0, e.radius - half), e.radius + half, startDeg * toRadians,
               sweepDeg * toRadians, stroke);
}

void blendRuns(DirectDrawing& drawing, std::span<const QPointF> points,
               std::span<const TriangleRun> runs) {
    for (const TriangleRun& run : runs)
        drawing.blendTriangles(run.mode, points.subspan(size_t(run.first), size_t(run.count)),
                               run.colour);
}

} // namespace tovik
