#include "EraserHit.h"

#include "SheetText.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

qreal pointSegmentDistance(QPointF p, const QLineF& s) {
    const QPointF d = s.p2() - s.p1();
    const qreal lengthSq = QPointF::dotProduct(d, d);
    qreal t = lengthSq > 0.0 ? QPointF::dotProduct(p - s.p1(), d) / lengthSq : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = s.p1() + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

qreal cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

// Proper crossing of two non-degenerate segments.
bool segmentsCross(const QLineF& a, const QLineF& b) {
    const QPointF r = a.p2() - a.p1();
    const QPointF s = b.p2() - b.p1();
    const qreal denominator = cross(r, s);
    if (denominator == 0.0)
        return false; // parallel: the endpoint distances decide
    const QPointF q = b.p1() - a.p1();
    const qreal t = cross(q, s) / denominator;
    const qreal u = cross(q, r) / denominator;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

// A text is its whole box, so sweeping across the gaps between letters takes it too.
bool sweepTouchesBox(const QRectF& box, const QLineF& sweep, qreal radius) {
    if (box.contains(sweep.p1()) || box.contains(sweep.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF& edge) { return segmentDistance(edge, sweep) <= radius; });
}

} // namespace

qreal segmentDistance(const QLineF& a, const QLineF& b) {
    if (segmentsCross(a, b))
        return 0.0;
    return std::min({pointSegmentDistance(a.p1(), b), pointSegmentDistance(a.p2(), b),
                     pointSegmentDistance(b.p1(), a), pointSegmentDistance(b.p2(), a)});
}

bool eraserTouches(const SheetItem& item, const QLineF& sweep, qreal radius) {
    const qreal reach = radius + item.width / 2.0;
    const QRectF swept =
        QRectF(sweep.p1(), sweep.p2()).normalized().adjusted(-radius, -radius, radius, radius);
    if (!item.bounds.intersects(swept))
        return false;
    if (item.kind == ItemKind::Text)
        return sweepTouchesBox(textBox(item), sweep, radius);
    const QList<QPolygonF> polylines = itemPath(item).toSubpathPolygons();
    if (polylines.isEmpty() && !item.points.isEmpty()) // a dot
        return segmentDistance({item.points[0], item.points[0]}, sweep) <= reach;
    for (const QPolygonF& polyline : polylines) {
        if (polyline.size() == 1 && segmentDistance({polyline[0], polyline[0]}, sweep) <= reach)
            return true;
        for (qsizetype i = 1; i < polyline.size(); ++i) {
            if (segmentDistance({polyline[i - 1], polyline[i]}, sweep) <= reach)
                return true;
        }
    }
    return false;
}

} // namespace tovik
