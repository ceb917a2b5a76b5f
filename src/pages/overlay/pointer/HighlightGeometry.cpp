#include "HighlightGeometry.h"

#include <algorithm>
#include <cmath>

namespace tovik {

double haloBand(double radius) { return std::max(3.0, radius / 3); }
double haloReach(double radius) { return radius + haloBand(radius); }
double holeRadius(double radius) { return kSpotlightHoleFactor * radius; }
double holeReach(double radius) { return holeRadius(radius) * 1.125; }

QRect highlightRect(const HighlightLook& look, QPoint centre) {
    double reach = 0;
    switch (look.kind) {
    case PointerHighlight::Off: return {};
    case PointerHighlight::Halo: reach = haloReach(look.radius); break;
    case PointerHighlight::Spotlight: reach = holeReach(look.radius); break;
    }
    // A pixel of slack for the antialiased edge.
    const int r = int(std::ceil(reach)) + 1;
    return QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1);
}

QRegion movedArea(const HighlightLook& look, std::optional<QPoint> before,
                  std::optional<QPoint> after) {
    QRegion area;
    if (before == after)
        return area;
    if (before)
        area += highlightRect(look, *before);
    if (after)
        area += highlightRect(look, *after);
    return area;
}

} // namespace tovik
