#pragma once
// Paints the pointer's highlight: the halo's ring, the spotlight's veil.

#include "HighlightGeometry.h"

#include <optional>

class QPainter;

namespace tovik {

// The soft ring of `look` around `centre`: faint inside, the full colour at
// the radius, fading to nothing over the band beyond it.
void paintHalo(QPainter& painter, const HighlightLook& look, QPoint centre);

// The veil over `area`, with the hole around `centre` when the pointer is on
// the board. Only the hole's square is a gradient; the rest is one flat fill.
void paintVeil(QPainter& painter, const HighlightLook& look, const QRegion& area,
               std::optional<QPoint> centre);

} // namespace tovik
