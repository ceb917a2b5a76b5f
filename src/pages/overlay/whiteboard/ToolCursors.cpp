#include "ToolCursors.h"

#include "TextTyping.h"
#include "ToolIcons.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace tovik {

namespace {

// A ring the eraser's size, light and dark so it shows on any background.
QCursor eraserCursor(qreal radius, qreal dpr) {
    const int side = int(std::ceil(2 * radius)) + 5;
    QPixmap pixmap = clearCursorPixmap(side, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 3.0));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.2));
    painter.drawEllipse(centre, radius, radius);
    painter.end();
    return QCursor(pixmap, side / 2, side / 2);
}

// The laser's own dot, so the pointer itself is the laser.
QCursor laserCursor(QRgb colour, qreal dpr) {
    const int side = 14;
    QPixmap pixmap = clearCursorPixmap(side, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 5.0, 5.0);
    painter.end();
    return QCursor(pixmap, side / 2, side / 2);
}

} // namespace

QCursor toolCursor(Tool tool, qreal penPx, QRgb colour, qreal dpr) {
    switch (tool) {
    case Tool::Eraser:
        return eraserCursor(eraserRadius(penPx), dpr);
    case Tool::Laser:
        return laserCursor(colour, dpr);
    case Tool::Text:
        return textToolCursor(dpr);
    default:
        return Qt::CrossCursor;
    }
}

} // namespace tovik
