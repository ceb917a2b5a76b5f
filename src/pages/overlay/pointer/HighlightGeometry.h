#pragma once
// Where the pointer's highlight draws on a board, in the board's logical
// pixels, and what a move of the pointer repaints.
//
// The halo is a soft ring of `radius` around the pointer, fading out over a
// band outside it. The spotlight is a veil over the whole board with a round
// hole of four times `radius` around the pointer, its edge softened over an
// eighth of that; a board without the pointer is veiled whole.

#include "pages/shared/PointerHighlight.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <optional>

namespace tovik {

// The veil's opacity: black at 40 % leaves what lies under it at 60 % of its
// brightness.
inline constexpr double kSpotlightVeilOpacity = 0.4;
inline constexpr double kSpotlightHoleFactor = 4;

struct HighlightLook {
    PointerHighlight kind = PointerHighlight::Off;
    QColor colour;      // the halo's
    double radius = 28; // logical pixels
    bool operator==(const HighlightLook&) const = default;
};

// The halo: the ring's band is a third of the radius wide (3 px at least)
// and the halo reaches that far beyond the radius.
double haloBand(double radius);
double haloReach(double radius);
// The spotlight's hole: clear out to holeRadius(), veiled from holeReach() on.
double holeRadius(double radius);
double holeReach(double radius);

// The square a highlight centred on `centre` draws in, antialiased edge
// included; empty for Off.
QRect highlightRect(const HighlightLook& look, QPoint centre);

// What a move of the pointer from `before` to `after` (nothing: not on this
// board) repaints: the highlight's old and new squares. The halo and the
// spotlight's hole are all that moves; the rest of the veil stays painted.
QRegion movedArea(const HighlightLook& look, std::optional<QPoint> before,
                  std::optional<QPoint> after);

} // namespace tovik
