// The whiteboard's geometry: stroke smoothing, the Shift constraints, the
// arrow head, item bounds, and which items the eraser touches.

#include "pages/overlay/whiteboard/EraserHit.h"
#include "pages/overlay/whiteboard/LaserTrail.h"
#include "pages/overlay/whiteboard/ShapeGeometry.h"
#include "pages/overlay/whiteboard/SheetItem.h"
#include "pages/overlay/whiteboard/StrokeSmoothing.h"

#include <QPainterPath>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace tovik;

// Checks geometry functions and the laser trail against values worked out by hand or by
// independent helpers. The helpers build a convex hull, split a painter path into comparable
// segments and measure the directions at its joints. The stroke tests share one table of sample
// lists: the samples go through smoothedStroke, and the resulting path is judged as segments or as
// evenly spaced points. The bounds, eraser and drawable tests get their items from one factory,
// which finishes an item before anything reads it. The declaration here lets a list of points
// travel through a QTest data column, so it must come before the slots that add such columns.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line o-a the
// point b lies, and zero means the three are collinear. For o (0,0), a (1,0), b (0,1) it is 1.
double cross(QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Andrew's monotone chain, counter-clockwise in a y-down frame read as y-up.
QList<QPointF> convexHull(QList<QPointF> points) {
    // The chain needs the points ordered by x and then y. Sorting also puts equal points next to
    // each other, which std::unique relies on to remove them.
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Fewer than three distinct points enclose no area. They go back as they are, and insideHull
    // treats them as a segment or a point.
    if (points.size() < 3)
        return points;
    // Both chains together write at most one point more than there are distinct samples, so twice
    // the count leaves room for the closing point before the final resize.
    QList<QPointF> hull(2 * points.size());
    qsizetype k = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Popping on zero as well as on a negative turn drops collinear points, so only true
        // corners stay. The four points of kStraight therefore shrink to the two ends (0,0) and
        // (30,30).
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second chain walks back from the last but one point. The limit t keeps its pops from
    // eating into the finished first chain, whose last point both chains share.
    for (qsizetype i = points.size() - 2, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second chain ends on the starting point again, so the last entry is a duplicate and is
    // cut off. insideHull closes the ring itself with a modulo.
    hull.resize(k - 1);
    return hull;
}

// Expects a hull from convexHull with at least one point, since front() and back() are read
// without a check. The winding matters too: the interior must lie on the positive side of every
// edge.
bool insideHull(const QList<QPointF>& hull, QPointF p, double eps) {
    if (hull.size() < 3) {
        // Degenerate hull: a segment (or a point); the point must lie on it.
        const QLineF s(hull.front(), hull.back());
        return segmentDistance(s, {p, p}) <= eps;
    }
    for (qsizetype i = 0; i < hull.size(); ++i) {
        const QPointF a = hull[i];
        const QPointF b = hull[(i + 1) % hull.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Dividing the cross product by the edge length gives the signed distance from the edge
        // line, so eps is a length in the same units as the points. The length is not zero,
        // because convexHull removed duplicates.
        if (cross(a, b, p) / length < -eps)
            return false;
    }
    return true;
}

// One form for both lines and cubics, so that paths built in different ways can be compared field
// by field.
struct Segment {
    QPointF start, c1, c2, end; // a line has c1 == start and c2 == end
};

// The path's drawing segments (lines and cubics), in order.
QList<Segment> segmentsOf(const QPainterPath& path) {
    QList<Segment> segments;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            // A move only sets where the next segment starts and yields no segment. A path holding
            // a single move therefore gives an empty list.
            at = e;
        } else if (e.type == QPainterPath::LineToElement) {
            segments.append({at, at, e, e});
            at = e;
        } else if (e.type == QPainterPath::CurveToElement) {
            // Qt stores a cubic as three consecutive elements: the first control point, the second
            // one and the end point. The loop steps over the two extra ones by adding 2 to i.
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            segments.append({at, e, c2, end});
            at = end;
            i += 2;
        }
    }
    return segments;
}

// Unit vector along v. A zero vector gives a null point, whose dot product with anything is 0, so
// a joint without a direction fails the corner check rather than passing it.
QPointF direction(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF();
}

// The tangent at the start points to the first control point that differs from it. In a line c1
// equals the start, so the search moves on to c2, which is the end.
QPointF startTangent(const Segment& s) {
    for (QPointF towards : {s.c1, s.c2, s.end}) {
        if (towards != s.start)
            return direction(towards - s.start);
    }
    return {};
}

// Mirror image of startTangent: it searches backwards from the end, so a line, whose c2 equals its
// end, takes its direction from the start.
QPointF endTangent(const Segment& s) {
    for (QPointF from : {s.c2, s.c1, s.start}) {
        if (from != s.end)
            return direction(s.end - from);
    }
    return {};
}

// Sample lists for the stroke tests. They range from square turns and near reversals (kSpiky runs
// back and forth over 100 units while climbing 5) to collinear samples and the shortest stroke
// with two ends.
const QList<QPointF> kZigzag{{0, 0}, {20, 20}, {40, 0}, {60, 20}, {80, 0}};
const QList<QPointF> kHook{{10, 10}, {30, 12}, {45, 25}, {48, 45}, {35, 60}, {15, 58}, {12, 40}};
const QList<QPointF> kSpiky{{0, 0}, {100, 0}, {0, 5}, {100, 10}, {0, 15}};
const QList<QPointF> kStraight{{0, 0}, {10, 10}, {20, 20}, {30, 30}};
const QList<QPointF> kTwo{{5, 5}, {25, 15}};
const QList<QPointF> kThree{{0, 0}, {50, 0}, {50, 50}};

// Builds an item ready for the functions under test. finishItem comes last, when kind, width and
// points are set, and boundsHoldEverythingPainted reads the bounds straight after it.
SheetItem item(ItemKind kind, QList<QPointF> points, qreal width) {
    SheetItem i;
    i.kind = kind;
    i.width = width;
    i.points = std::move(points);
    finishItem(i);
    return i;
}

} // namespace

class TestWhiteBoardGeometry : public QObject {
    Q_OBJECT

private slots:
    // Shared rows for the stroke tests, whose own data slots forward here. QTest does not run
    // slots ending in _data as tests, so this one adds no test of its own.
    void fixtures_data() {
        QTest::addColumn<QList<QPointF>>("samples");
        QTest::newRow("zigzag") << kZigzag;
        QTest::newRow("hook") << kHook;
        QTest::newRow("spiky") << kSpiky;
        QTest::newRow("straight") << kStraight;
        QTest::newRow("two samples") << kTwo;
        QTest::newRow("right angle") << kThree;
    }

    void smoothedStrokeRunsFromFirstToLastSample_data() { fixtures_data(); }
    void smoothedStrokeRunsFromFirstToLastSample() {
        QFETCH(QList<QPointF>, samples);
        const QPainterPath path = smoothedStroke(samples);
        QCOMPARE(QPointF(path.elementAt(0)), samples.front());
        QCOMPARE(path.currentPosition(), samples.back());
        QCOMPARE(path.pointAtPercent(0.0), samples.front());
        // The point at 100 percent comes out of curve arithmetic, so it gets an absolute
        // tolerance, while the stored end of the path is compared directly above.
        QVERIFY(QLineF(path.pointAtPercent(1.0), samples.back()).length() < 1e-9);
    }

    void smoothedStrokeStaysWithinTheSamplesHull_data() { fixtures_data(); }
    void smoothedStrokeStaysWithinTheSamplesHull() {
        QFETCH(QList<QPointF>, samples);
        const QList<QPointF> hull = convexHull(samples);
        const QPainterPath path = smoothedStroke(samples);
        // Walks the path at 401 evenly spaced fractions, both ends included. The tolerance of 1e-6
        // absorbs rounding for points on the hull's boundary, which matters most for the straight
        // rows, where the hull is only a segment.
        for (int i = 0; i <= 400; ++i) {
            const QPointF p = path.pointAtPercent(i / 400.0);
            QVERIFY2(insideHull(hull, p, 1e-6),
                     qPrintable(QStringLiteral("(%1, %2) at %3 is outside the hull")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(i / 400.0)));
        }
    }

    void smoothedStrokeTurnsWithoutCorners_data() { fixtures_data(); }
    void smoothedStrokeTurnsWithoutCorners() {
        QFETCH(QList<QPointF>, samples);
        const QList<Segment> segments = segmentsOf(smoothedStroke(samples));
        // Without this check an empty path would pass, because the loop below would have no joint
        // to look at.
        QVERIFY(!segments.isEmpty());
        for (qsizetype i = 1; i < segments.size(); ++i) {
            QCOMPARE(segments[i].start, segments[i - 1].end);
            const QPointF before = endTangent(segments[i - 1]);
            const QPointF after = startTangent(segments[i]);
            // The same direction on both sides of every joint.
            QVERIFY2(QPointF::dotProduct(before, after) > 1.0 - 1e-9,
                     qPrintable(QStringLiteral("corner at joint %1").arg(i)));
        }
    }

    void polylineOfTheSamplesHasCornersTheSmoothedStrokeRemoves() {
        // The fixture itself turns by 90° at each inner sample.
        const QPointF in = direction(kZigzag[1] - kZigzag[0]);
        const QPointF out = direction(kZigzag[2] - kZigzag[1]);
        // The directions are (0.707, 0.707) and (0.707, -0.707), whose dot product is 0. This
        // proves that the samples really have a corner to be smoothed away.
        QVERIFY(std::abs(QPointF::dotProduct(in, out)) < 1e-9);
        // The smoothed stroke does not pass through the corner sample.
        const QPainterPath path = smoothedStroke(kZigzag);
        // Starts far above any real distance, so the first point measured replaces it.
        double nearest = 1e9;
        for (int i = 0; i <= 1000; ++i)
            nearest =
                std::min(nearest, QLineF(path.pointAtPercent(i / 1000.0), kZigzag[2]).length());
        QVERIFY(nearest > 3.0);
    }

    void piecesAndTailMakeUpTheWholeStroke_data() { fixtures_data(); }
    void piecesAndTailMakeUpTheWholeStroke() {
        QFETCH(QList<QPointF>, samples);
        const QList<Segment> whole = segmentsOf(smoothedStroke(samples));
        QList<Segment> assembled;
        // A piece is named by the index of its last sample, so the first is 1. The five zigzag
        // samples give calls for 1 to 4, and the tail then closes the stroke up to the final
        // sample.
        for (qsizetype last = 1; last < samples.size(); ++last)
            assembled << segmentsOf(smoothedPiece(samples, last));
        const QLineF tail = openTail(samples);
        // The tail is written in the form segmentsOf uses for lines, with the control points on
        // the ends, so it can be compared with the last segment of the whole path.
        assembled.append({tail.p1(), tail.p1(), tail.p2(), tail.p2()});
        QCOMPARE(assembled.size(), whole.size());
        for (qsizetype i = 0; i < whole.size(); ++i) {
            QCOMPARE(assembled[i].start, whole[i].start);
            QCOMPARE(assembled[i].c1, whole[i].c1);
            QCOMPARE(assembled[i].c2, whole[i].c2);
            QCOMPARE(assembled[i].end, whole[i].end);
        }
    }

    void degenerateStrokes() {
        QVERIFY(smoothedStroke({}).isEmpty());
        const QList<QPointF> one{{7, 9}};
        const QPainterPath dot = smoothedStroke(one);
        // A single sample leaves just a move element, so the path has a position but nothing to
        // stroke. The open tail likewise shrinks to a line of zero length.
        QCOMPARE(dot.elementCount(), 1);
        QCOMPARE(QPointF(dot.elementAt(0)), QPointF(7, 9));
        QCOMPARE(openTail(one), QLineF(QPointF(7, 9), QPointF(7, 9)));
        // The tail of two samples starts at their midpoint: (5 + 25) / 2 = 15 and (5 + 15) / 2 =
        // 10.
        QCOMPARE(openTail(kTwo), QLineF(QPointF(15, 10), QPointF(25, 15)));
    }

    // Both columns are offsets from the start. The expected ends are projections onto the nearest
    // of the eight directions, not rotations that keep the length: (10, 9) on the diagonal gives
    // (10 + 9) / 2 = 9.5 on both axes, and (10, 1) keeps its x of 10.
    void snapTo45_data() {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("snapped");
        QTest::newRow("nearly flat") << QPointF(10, 1) << QPointF(10, 0);
        QTest::newRow("nearly vertical up") << QPointF(-1, -10) << QPointF(0, -10);
        QTest::newRow("near the diagonal") << QPointF(10, 9) << QPointF(9.5, 9.5);
        QTest::newRow("left, slightly down") << QPointF(-20, 3) << QPointF(-20, 0);
        QTest::newRow("up-left diagonal") << QPointF(-8, -10) << QPointF(-9, -9);
        QTest::newRow("exact 45") << QPointF(5, -5) << QPointF(5, -5);
        QTest::newRow("no drag") << QPointF(0, 0) << QPointF(0, 0);
    }
    void snapTo45() {
        QFETCH(QPointF, end);
        QFETCH(QPointF, snapped);
        // A start away from the origin shows that the snapping works on the offset and not on
        // absolute coordinates.
        const QPointF start(100, 100);
        // The qualified name is required, because inside the class the plain name means the test
        // slot. The same holds for squareCorner, arrowHead and eraserTouches.
        const QPointF got = tovik::snapTo45(start, start + end);
        QVERIFY2(QLineF(got, start + snapped).length() < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)").arg(got.x()).arg(got.y())));
    }

    // The longer extent sets the side and each axis keeps its own sign, so (-3, 8) becomes (-8,
    // 8). An axis without any movement counts as positive, so (7, 0) becomes (7, 7).
    void squareCorner_data() {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("corner");
        QTest::newRow("wide, down-right") << QPointF(10, 4) << QPointF(10, 10);
        QTest::newRow("wide, up-right") << QPointF(10, -4) << QPointF(10, -10);
        QTest::newRow("tall, down-left") << QPointF(-3, 8) << QPointF(-8, 8);
        QTest::newRow("up-left") << QPointF(-6, -2) << QPointF(-6, -6);
        QTest::newRow("along x only") << QPointF(7, 0) << QPointF(7, 7);
    }
    void squareCorner() {
        QFETCH(QPointF, end);
        QFETCH(QPointF, corner);
        const QPointF start(50, 60);
        QCOMPARE(tovik::squareCorner(start, start + end), start + corner);
    }

    // The expected side is the larger of 12 and 3.5 widths, capped at half the shaft. Width 2
    // gives 7 and is raised to 12, width 8 gives 28, and on a shaft of 16 that 28 is cut to 8.
    void arrowHead_data() {
        QTest::addColumn<double>("shaft");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("side");
        QTest::newRow("thin: 12 px at least") << 200.0 << 2.0 << 12.0;
        QTest::newRow("thick: 3.5 widths") << 200.0 << 8.0 << 28.0;
        QTest::newRow("short shaft: half of it") << 16.0 << 8.0 << 8.0;
    }
    void arrowHead() {
        QFETCH(double, shaft);
        QFETCH(double, width);
        QFETCH(double, side);
        const QPointF tail(0, 0);
        const QPointF tip(shaft, 0);
        const auto head = tovik::arrowHead(tail, tip, width);
        // Each side of the head leans 28 degrees away from the shaft. With a side of 12 and the
        // tip at x = 200, the ends lie at about x = 189.4 and y = 5.6 on either side.
        const double spread = 28.0 * M_PI / 180.0;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(std::abs(QLineF(tip, head[size_t(i)]).length() - side) < 1e-9);
            QVERIFY(std::abs(head[size_t(i)].x() - (shaft - side * std::cos(spread))) < 1e-9);
        }
        QVERIFY(std::abs(head[0].y() + head[1].y()) < 1e-9); // symmetric about the shaft
        QVERIFY(std::abs(std::abs(head[0].y()) - side * std::sin(spread)) < 1e-9);
    }

    // The rectangle and arrow rows list their points from the larger coordinates to the smaller or
    // mix the two, so bounds that only work for drags down and to the right would fail.
    void boundsHoldEverythingPainted_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<double>("width");
        QTest::newRow("pen") << int(ItemKind::Pen) << kHook << 8.0;
        QTest::newRow("highlighter") << int(ItemKind::Highlighter) << kZigzag << 20.0;
        QTest::newRow("rectangle")
            << int(ItemKind::Rectangle) << QList<QPointF>{{40, 30}, {10, 80}} << 8.0;
        QTest::newRow("arrow backwards")
            << int(ItemKind::Arrow) << QList<QPointF>{{90, 50}, {20, 10}} << 8.0;
        QTest::newRow("ellipse") << int(ItemKind::Ellipse) << QList<QPointF>{{0, 0}, {60, 30}}
                                 << 4.0;
    }
    void boundsHoldEverythingPainted() {
        QFETCH(int, kind);
        QFETCH(QList<QPointF>, points);
        QFETCH(double, width);
        // The kind is carried as an int in the table and turned back into the enum here.
        const SheetItem i = item(ItemKind(kind), points, width);
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        // The pen used for measuring has to reach as far as the painted one. A mitred join fills
        // the rectangle's outer corners, while the other kinds are measured with rounded joins.
        stroker.setJoinStyle(ItemKind(kind) == ItemKind::Rectangle ? Qt::MiterJoin : Qt::RoundJoin);
        const QRectF painted = stroker.createStroke(itemPath(i)).boundingRect();
        QVERIFY(i.bounds.contains(painted));
        // And not wastefully more: a few pixels of slack at most.
        QVERIFY(i.bounds.width() < painted.width() + 8 + width);
    }

    // A sweep whose two ends are equal stands for an eraser held still. Rows come in pairs just
    // inside and just outside the reach, so a changed radius or width rule shows up at once.
    void eraserTouches_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<double>("width");
        QTest::addColumn<QLineF>("sweep");
        QTest::addColumn<bool>("touches");
        // At width 4 the reach is 6 + 2 = 8. A distance of 7.9 touches and 8.2 does not, and x =
        // 109 lies 9 past the end at 100.
        const QList<QPointF> stroke{{0, 0}, {50, 0}, {100, 0}};
        const int pen = int(ItemKind::Pen);
        // Eraser radius 6 throughout: it reaches 6 plus half the item's width.
        QTest::newRow("stroke: on it") << pen << stroke << 4.0 << QLineF(50, 0, 50, 0) << true;
        QTest::newRow("stroke: within reach")
            << pen << stroke << 4.0 << QLineF(50, 7.9, 50, 7.9) << true;
        QTest::newRow("stroke: just beyond")
            << pen << stroke << 4.0 << QLineF(50, 8.2, 50, 8.2) << false;
        QTest::newRow("stroke: far") << pen << stroke << 4.0 << QLineF(50, 40, 50, 40) << false;
        QTest::newRow("stroke: swept across")
            << pen << stroke << 4.0 << QLineF(40, -30, 60, 30) << true;
        QTest::newRow("stroke: swept alongside")
            << pen << stroke << 4.0 << QLineF(0, 12, 100, 12) << false;
        QTest::newRow("stroke: past its end")
            << pen << stroke << 4.0 << QLineF(109, 0, 109, 0) << false;
        QTest::newRow("dot: near")
            << pen << QList<QPointF>{{300, 300}} << 4.0 << QLineF(307, 300, 307, 300) << true;
        QTest::newRow("dot: beyond")
            << pen << QList<QPointF>{{300, 300}} << 4.0 << QLineF(309, 300, 309, 300) << false;

        // Only the outline counts. The point (150, 125) is 25 from the nearest edges and misses,
        // but a sweep from there to y = 180 crosses the bottom edge at 150 and hits.
        const QList<QPointF> box{{100, 100}, {200, 150}};
        const int rect = int(ItemKind::Rectangle);
        QTest::newRow("rectangle: on an edge")
            << rect << box << 4.0 << QLineF(150, 103, 150, 103) << true;
        QTest::newRow("rectangle: just outside")
            << rect << box << 4.0 << QLineF(150, 157, 150, 157) << true;
        QTest::newRow("rectangle: beyond")
            << rect << box << 4.0 << QLineF(150, 160, 150, 160) << false;
        QTest::newRow("rectangle: inside, away from edges")
            << rect << box << 4.0 << QLineF(150, 125, 150, 125) << false;
        QTest::newRow("rectangle: swept from inside out")
            << rect << box << 4.0 << QLineF(150, 125, 150, 180) << true;

        // At width 2 the reach is 7, measured from the curve and not from its box. The point (4,
        // 4) is near the box's corner but more than 20 away from the ellipse.
        const QList<QPointF> oval{{0, 0}, {200, 100}};
        const int ellipse = int(ItemKind::Ellipse);
        QTest::newRow("ellipse: near the top")
            << ellipse << oval << 2.0 << QLineF(100, 4, 100, 4) << true;
        QTest::newRow("ellipse: near the right")
            << ellipse << oval << 2.0 << QLineF(206, 50, 206, 50) << true;
        QTest::newRow("ellipse: above")
            << ellipse << oval << 2.0 << QLineF(100, -10, 100, -10) << false;
        QTest::newRow("ellipse: centre")
            << ellipse << oval << 2.0 << QLineF(100, 50, 100, 50) << false;
        QTest::newRow("ellipse: corner of its box")
            << ellipse << oval << 2.0 << QLineF(4, 4, 4, 4) << false;

        // The head's side is 12 here, so one of its ends is near (89.4, 5.6). That is about 6.5
        // from (88, 12), within the reach of 7, while the shaft is 12 away. The same place on a
        // plain line therefore misses.
        const QList<QPointF> shaft{{0, 0}, {100, 0}};
        const int arrow = int(ItemKind::Arrow);
        QTest::newRow("arrow: the shaft") << arrow << shaft << 2.0 << QLineF(50, 6, 50, 6) << true;
        QTest::newRow("arrow: beside the shaft")
            << arrow << shaft << 2.0 << QLineF(50, 8, 50, 8) << false;
        QTest::newRow("arrow: the head only")
            << arrow << shaft << 2.0 << QLineF(88, 12, 88, 12) << true;
        QTest::newRow("line: same place, no head")
            << int(ItemKind::Line) << shaft << 2.0 << QLineF(88, 12, 88, 12) << false;
    }
    void eraserTouches() {
        QFETCH(int, kind);
        QFETCH(QList<QPointF>, points);
        QFETCH(double, width);
        QFETCH(QLineF, sweep);
        QFETCH(bool, touches);
        QCOMPARE(tovik::eraserTouches(item(ItemKind(kind), points, width), sweep, 6.0), touches);
    }

    // One point is enough for a pen, since a click leaves a dot. The other kinds need some extent,
    // though one axis will do, and the ellipse's half unit is still too little.
    void drawable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<bool>("drawable");
        QTest::newRow("pen click") << int(ItemKind::Pen) << QList<QPointF>{{1, 1}} << true;
        QTest::newRow("line click")
            << int(ItemKind::Line) << QList<QPointF>{{1, 1}, {1, 1}} << false;
        QTest::newRow("line") << int(ItemKind::Line) << QList<QPointF>{{1, 1}, {5, 1}} << true;
        QTest::newRow("flat rectangle")
            << int(ItemKind::Rectangle) << QList<QPointF>{{1, 1}, {9, 1}} << true;
        QTest::newRow("ellipse click")
            << int(ItemKind::Ellipse) << QList<QPointF>{{1, 1}, {1.5, 1.5}} << false;
    }
    void drawable() {
        QFETCH(int, kind);
        QFETCH(QList<QPointF>, points);
        QFETCH(bool, drawable);
        QCOMPARE(isDrawable(item(ItemKind(kind), points, 4)), drawable);
    }

    // Strength falls in a straight line from 1 to 0 over 1500 ms, so an age of 1350 leaves 1 -
    // 1350 / 1500 = 0.1. Beyond that it stays at 0 and does not go negative.
    void laserStrength_data() {
        QTest::addColumn<double>("ageMs");
        QTest::addColumn<double>("strength");
        QTest::newRow("new") << 0.0 << 1.0;
        QTest::newRow("half way") << 750.0 << 0.5;
        QTest::newRow("nearly gone") << 1350.0 << 0.1;
        QTest::newRow("gone at 1.5 s") << 1500.0 << 0.0;
        QTest::newRow("long gone") << 9000.0 << 0.0;
    }
    void laserStrength() {
        QFETCH(double, ageMs);
        QFETCH(double, strength);
        // The creation time is 1000 rather than 0, so the result has to depend on the difference
        // between the two times.
        QVERIFY(std::abs(LaserTrail::strengthAt(1000.0, 1000.0 + ageMs) - strength) < 1e-12);
    }

    void laserTrailDropsWhatHasFaded() {
        LaserTrail trail;
        trail.add({10, 10}, 0.0, true);
        trail.add({20, 10}, 500.0);
        trail.add({30, 10}, 1000.0);
        trail.add({200, 50}, 1200.0, true); // a second press
        // At 1499 the oldest point is 1499 ms old, one short of fading, so all four stay.
        trail.prune(1499.0);
        QCOMPARE(trail.points().size(), 4);
        // The second point is now exactly 1500 ms old, which already counts as faded. The other
        // two are 1000 and 800 ms old and remain.
        trail.prune(2000.0); // the first two have faded
        QCOMPARE(trail.points().size(), 2);
        QCOMPARE(trail.points().front().pos, QPointF(30, 10));
        const QRectF bounds = trail.bounds(4.0);
        QVERIFY(bounds.contains(QPointF(30, 10)) && bounds.contains(QPointF(200, 50)));
        // The removed point lies 10 to the left of the oldest one left, so it may fall inside
        // neither the area nor its margin.
        QVERIFY(!bounds.contains(QPointF(20, 10)));
        // The newest point reaches 1500 ms here. An empty trail must report a null rectangle, not
        // a margin around nothing.
        trail.prune(2700.0);
        QVERIFY(trail.isEmpty());
        QVERIFY(trail.bounds(4.0).isNull());
    }
};

// No GUI application is started, since paths, points and rectangles are plain data. The generated
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWhiteBoardGeometry)
#include "tst_whiteboard_geometry.moc"
