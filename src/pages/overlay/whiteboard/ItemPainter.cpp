#include "ItemPainter.h"

#include "SheetText.h"

#include <QPainter>

namespace tovik {

namespace {

// A path or line without length leaves no mark with a pen, so a click of a
// freehand tool is painted as a disc of the stroke's width.
void paintDot(QPainter& painter, QPointF at, QRgb colour, qreal width) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawEllipse(at, width / 2.0, width / 2.0);
}

bool isPoint(const QPainterPath& path) {
    return path.elementCount() > 0 && path.boundingRect().isNull();
}

} // namespace

QPen itemPen(ItemKind kind, QRgb colour, qreal width) {
    QPen pen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (kind == ItemKind::Rectangle) {
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
    }
    return pen;
}

void paintItem(QPainter& painter, const SheetItem& item, bool opaque) {
    if (item.kind == ItemKind::Text) {
        paintText(painter, item);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (item.kind == ItemKind::Highlighter && !opaque)
        painter.setOpacity(painter.opacity() * kHighlighterOpacity);
    const QPainterPath path = itemPath(item);
    if (isFreehand(item.kind) && isPoint(path)) {
        paintDot(painter, path.elementAt(0), item.colour, item.width);
    } else {
        painter.setPen(itemPen(item.kind, item.colour, item.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

void paintStrokePiece(QPainter& painter, const QPainterPath& piece, ItemKind kind, QRgb colour,
                      qreal width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(itemPen(kind, colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(piece);
    painter.restore();
}

void paintStrokePiece(QPainter& painter, const QLineF& piece, ItemKind kind, QRgb colour,
                      qreal width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (piece.p1() == piece.p2()) {
        paintDot(painter, piece.p1(), colour, width);
    } else {
        painter.setPen(itemPen(kind, colour, width));
        painter.drawLine(piece);
    }
    painter.restore();
}

} // namespace tovik
