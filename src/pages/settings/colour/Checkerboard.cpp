#include "Checkerboard.h"

#include <QPainter>
#include <QPixmap>

namespace tovik {

void paintCheckerboard(QPainter& painter, const QRectF& rect, int tilePx) {
    QPixmap tile(2 * tilePx, 2 * tilePx);
    tile.fill(Qt::white);
    {
        QPainter tilePainter(&tile);
        tilePainter.fillRect(0, 0, tilePx, tilePx, kCheckerColour);
        tilePainter.fillRect(tilePx, tilePx, tilePx, tilePx, kCheckerColour);
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawTiledPixmap(rect, tile);
    painter.restore();
}

void paintColourOverCheckerboard(QPainter& painter, const QRectF& rect, const QColor& colour,
                                 int tilePx) {
    paintCheckerboard(painter, rect, tilePx);
    painter.fillRect(rect, colour);
}

} // namespace tovik
