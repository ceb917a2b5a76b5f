/*
 * Answers what an item covers, whether it is worth keeping and which line is stroked for it, going
 * by its kind. finishItem() has to run again after a change to the points, text or width, because
 * the stored bounds decide what is repainted. The geometry comes from the smoothing, arrow head
 * and text helpers, so bounds and path follow the same shapes.
 */
#include "SheetItem.h"

#include "ShapeGeometry.h"
#include "SheetText.h"
#include "StrokeSmoothing.h"

#include <algorithm>
#include <cmath>

namespace tovik {

SheetLayer layerOf(ItemKind kind) {
    return kind == ItemKind::Highlighter ? SheetLayer::Highlight : SheetLayer::Ink;
}

QRectF boundingBox(const QList<QPointF>& points) {
    if (points.isEmpty())
        return {};
    // Starts from the first point rather than from zero, which would pull the sheet's origin into
    // the box.
    qreal left = points.front().x();
    qreal right = left;
    qreal top = points.front().y();
    qreal bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool isFreehand(ItemKind kind) {
    return kind == ItemKind::Pen || kind == ItemKind::Highlighter;
}

void finishItem(SheetItem& item) {
    if (item.points.isEmpty()) {
        item.bounds = {};
        return;
    }
    if (item.kind == ItemKind::Text) {
        item.bounds = textInk(item);
        return;
    }
    // The smoothed stroke stays within its samples' hull, and a shape's
    // outline within its two points' box, so the points bound the centre line;
    // an arrow's head may reach past the start point's side of the box.
    QList<QPointF> extent = item.points;
    if (item.kind == ItemKind::Arrow && item.points.size() == 2) {
        // The head is computed from the same points and width as in itemPath(), so the bounds
        // cover what is drawn.
        for (const QPointF& p : arrowHead(item.points[0], item.points[1], item.width))
            extent << p;
    }
    const QRectF box = boundingBox(extent);
    qreal reach = item.width / 2.0;
    if (item.kind == ItemKind::Rectangle)
        reach *= M_SQRT2; // mitred corners
    reach += 2.0;         // anti-aliasing
    item.bounds = box.adjusted(-reach, -reach, reach, reach);
}

bool isDrawable(const SheetItem& item) {
    if (isFreehand(item.kind))
        return !item.points.isEmpty();
    if (item.kind == ItemKind::Text)
        return item.points.size() == 1 && !item.text.trimmed().isEmpty();
    if (item.points.size() != 2)
        return false;
    const QPointF d = item.points[1] - item.points[0];
    switch (item.kind) {
    case ItemKind::Line:
    case ItemKind::Arrow:
        // A line counts its length, other shapes their longer side: a drag of (0.8, 0.8) is about
        // 1.13 long and passes as a line but not as a rectangle. A rectangle that is flat in one
        // direction still passes.
        return std::hypot(d.x(), d.y()) >= 1.0;
    default:
        return std::abs(d.x()) >= 1.0 || std::abs(d.y()) >= 1.0;
    }
}

QPainterPath itemPath(const SheetItem& item) {
    QPainterPath path;
    if (isFreehand(item.kind))
        return smoothedStroke(item.points);
    if (item.points.size() != 2)
        return path;
    const QPointF a = item.points[0];
    const QPointF b = item.points[1];
    switch (item.kind) {
    case ItemKind::Line:
        path.moveTo(a);
        path.lineTo(b);
        break;
    case ItemKind::Arrow: {
        path.moveTo(a);
        path.lineTo(b);
        const auto head = arrowHead(a, b, item.width);
        // The head runs from one outer point through the tip to the other, so its two sides meet
        // in a join there and not in two loose ends.
        path.moveTo(head[0]);
        path.lineTo(b);
        path.lineTo(head[1]);
        break;
    }
    case ItemKind::Rectangle:
        // A drag up or to the left gives a negative width or height, which normalized() turns
        // round.
        path.addRect(QRectF(a, b).normalized());
        break;
    case ItemKind::Ellipse:
        path.addEllipse(QRectF(a, b).normalized());
        break;
    default:
        break;
    }
    return path;
}

} // namespace tovik
