#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

// Sets the painter up for a 24 × 24 grid centred in rect with a 1.7-unit line.
class IconCanvas {
public:
    IconCanvas(QPainter& painter, const QRectF& rect, const QColor& colour)
        : m_painter(painter), m_colour(colour) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(rect.width(), rect.height());
        m_painter.translate(rect.center() - QPointF(side, side) / 2.0);
        m_painter.scale(side / 24.0, side / 24.0);
        m_painter.setPen(QPen(colour, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
    }
    ~IconCanvas() { m_painter.restore(); }

    QPainter& p() { return m_painter; }
    QColor colour(qreal alpha = 1.0) const {
        QColor c = m_colour;
        c.setAlphaF(c.alphaF() * alpha);
        return c;
    }
    void polyline(std::initializer_list<QPointF> points, bool closed = false) {
        QPainterPath path;
        auto it = points.begin();
        path.moveTo(*it);
        for (++it; it != points.end(); ++it)
            path.lineTo(*it);
        if (closed)
            path.closeSubpath();
        m_painter.drawPath(path);
    }

private:
    QPainter& m_painter;
    QColor m_colour;
};

void pen(IconCanvas& c) {
    c.polyline({{4, 20}, {5, 15.5}, {16, 4.5}, {19.5, 8}, {8.5, 19}}, true);
    c.polyline({{13.5, 7}, {17, 10.5}});
}

void highlighter(IconCanvas& c) {
    c.p().setPen(Qt::NoPen);
    c.p().setBrush(c.colour(0.35));
    c.p().drawRoundedRect(QRectF(3, 18.5, 18, 3.5), 1, 1);
    c.p().setPen(QPen(c.colour(), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p().setBrush(Qt::NoBrush);
    c.polyline({{9, 11}, {15.5, 4.5}, {19.5, 8.5}, {13, 15}}, false);
    c.polyline({{9, 11}, {13, 15}, {10.5, 17.5}, {6.5, 13.5}}, true);
    c.polyline({{6.5, 13.5}, {4, 16}, {6, 16.5}});
}

void eraser(IconCanvas& c) {
    c.polyline({{8, 20.5}, {20, 20.5}});
    c.polyline({{8, 20.5}, {3.5, 16}, {14, 5.5}, {20, 11.5}, {11, 20.5}}, false);
    c.polyline({{8.5, 11}, {14.5, 17}});
}

void arrow(IconCanvas& c) {
    c.polyline({{5, 19}, {19, 5}});
    c.polyline({{10, 5}, {19, 5}, {19, 14}});
}

void laser(IconCanvas& c) {
    c.p().setBrush(c.colour());
    c.p().drawEllipse(QPointF(12, 12), 2.6, 2.6);
    c.p().setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4.0;
        const QPointF dir(std::cos(a), std::sin(a));
        const qreal inner = i % 2 ? 6.0 : 5.5;
        const qreal outer = i % 2 ? 8.0 : 9.5;
        c.p().drawLine(QPointF(12, 12) + dir * inner, QPointF(12, 12) + dir * outer);
    }
}

// A serif "T": the bar with its ends turned down, the stem, and its foot.
void textGlyph(IconCanvas& c) {
    c.polyline({{5, 8}, {5, 4.5}, {19, 4.5}, {19, 8}});
    c.polyline({{12, 4.5}, {12, 19.5}});
    c.polyline({{8.5, 19.5}, {15.5, 19.5}});
}

void undoArrow(IconCanvas& c) {
    c.polyline({{9, 13.5}, {4.5, 9}, {9, 4.5}});
    QPainterPath path;
    path.moveTo(4.5, 9);
    path.lineTo(14.5, 9);
    path.arcTo(QRectF(9, 9, 11, 11), 90, -180);
    path.lineTo(11, 20);
    c.p().drawPath(path);
}

void trash(IconCanvas& c) {
    c.polyline({{4, 6.5}, {20, 6.5}});
    c.polyline({{9, 6.5}, {9, 3.5}, {15, 3.5}, {15, 6.5}});
    c.polyline({{6, 6.5}, {7, 20.5}, {17, 20.5}, {18, 6.5}});
    c.polyline({{10, 10.5}, {10, 16.5}});
    c.polyline({{14, 10.5}, {14, 16.5}});
}

void question(IconCanvas& c) {
    c.p().drawEllipse(QPointF(12, 12), 9, 9);
    QPainterPath path;
    path.moveTo(9.2, 9.5);
    path.arcTo(QRectF(9.2, 6.6, 5.6, 5.6), 180, -220);
    path.quadTo(12, 12.2, 12, 14);
    c.p().drawPath(path);
    c.p().setBrush(c.colour());
    c.p().setPen(Qt::NoPen);
    c.p().drawEllipse(QPointF(12, 17.3), 1.1, 1.1);
}

} // namespace

void paintToolIcon(QPainter& painter, const QRectF& rect, Tool tool, const QColor& colour) {
    IconCanvas c(painter, rect, colour);
    switch (tool) {
    case Tool::Pen:
        pen(c);
        break;
    case Tool::Highlighter:
        highlighter(c);
        break;
    case Tool::Eraser:
        eraser(c);
        break;
    case Tool::Line:
        c.polyline({{5, 19}, {19, 5}});
        break;
    case Tool::Arrow:
        arrow(c);
        break;
    case Tool::Rectangle:
        c.p().setPen(QPen(colour, 1.7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        c.p().drawRect(QRectF(4, 6, 16, 12));
        break;
    case Tool::Ellipse:
        c.p().drawEllipse(QPointF(12, 12), 8.5, 6.5);
        break;
    case Tool::Laser:
        laser(c);
        break;
    case Tool::Text:
        textGlyph(c);
        break;
    }
}

void paintActionIcon(QPainter& painter, const QRectF& rect, BoardAction action,
                     const QColor& colour) {
    IconCanvas c(painter, rect, colour);
    switch (action) {
    case BoardAction::Undo:
        undoArrow(c);
        break;
    case BoardAction::Redo:
        // The undo arrow, mirrored.
        c.p().translate(24, 0);
        c.p().scale(-1, 1);
        undoArrow(c);
        break;
    case BoardAction::Clear:
        trash(c);
        break;
    case BoardAction::Help:
        question(c);
        break;
    }
}

QPixmap clearCursorPixmap(int side, qreal dpr) {
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace tovik
