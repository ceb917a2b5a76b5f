#include "HighlightPainter.h"

#include <QPainter>
#include <QRadialGradient>

namespace tovik {
namespace {

QColor withAlpha(QColor colour, double factor) {
    colour.setAlphaF(float(colour.alphaF() * factor));
    return colour;
}

} // namespace

void paintHalo(QPainter& painter, const HighlightLook& look, QPoint centre) {
    const double reach = haloReach(look.radius);
    const double band = haloBand(look.radius);
    QRadialGradient ring(centre, reach);
    ring.setColorAt(0, withAlpha(look.colour, 0.3));
    ring.setColorAt((look.radius - band) / reach, withAlpha(look.colour, 0.3));
    ring.setColorAt(look.radius / reach, look.colour);
    ring.setColorAt(1, withAlpha(look.colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(QPointF(centre), reach, reach);
}

void paintVeil(QPainter& painter, const HighlightLook& look, const QRegion& area,
               std::optional<QPoint> centre) {
    QColor veil(Qt::black);
    veil.setAlphaF(float(kSpotlightVeilOpacity));
    QRegion flat = area;
    if (centre) {
        const QRect hole = highlightRect(look, *centre);
        flat -= hole;
        const double reach = holeReach(look.radius);
        // Padded beyond its radius: the veil's own colour out to the square's corners.
        QRadialGradient edge(*centre, reach);
        edge.setColorAt(0, Qt::transparent);
        edge.setColorAt(holeRadius(look.radius) / reach, Qt::transparent);
        edge.setColorAt(1, veil);
        for (const QRect& part : area & hole)
            painter.fillRect(part, edge);
    }
    for (const QRect& part : flat)
        painter.fillRect(part, veil);
}

} // namespace tovik
