/*
 * Places the caps and counts of a row from left to right in one pass. A single running x is moved
 * on by each gap and width, so every rectangle starts where the previous one and its gap ended,
 * and x ends as the total width.
 */
#include "KeycapLayout.h"

#include <algorithm>
#include <cmath>

namespace tovik {

QString keycapCountText(int count) {
    return QStringLiteral("\u00D7%1").arg(count);
}

KeycapLayout layOutKeycaps(const KeycapRow& row, double capHeight, const LegendWidth& width) {
    KeycapLayout layout;
    double x = 0;
    for (const KeycapChord& chord : row) {
        // Compared by address, since two equal chords in a row would also compare equal by value.
        if (&chord != &row.front())
            x += kChordGapPx;
        for (qsizetype i = 0; i < chord.caps.size(); ++i) {
            const Keycap& cap = chord.caps[i];
            if (i > 0)
                x += kCapGapPx;
            // With capHeight 40, a legend 10.2 wide needs ceil(34.2) = 35 and gets the square 40;
            // one 50.3 wide gets 75; a mouse gets 25.
            const double capWidth =
                cap.mouse != MouseGlyph::None
                    ? std::round(capHeight * kMouseWidthShare)
                    : std::max(capHeight, std::ceil(width(cap.legend) + 2 * kCapPadPx));
            layout.caps.append({QRectF(x, 0, capWidth, capHeight), cap});
            x += capWidth;
        }
        if (chord.count > 1) {
            const QString text = keycapCountText(chord.count);
            x += kCountGapPx;
            const double textWidth = std::ceil(width(text));
            layout.counts.append({QRectF(x, 0, textWidth, capHeight), text});
            x += textWidth;
        }
    }
    if (x > 0)
        layout.size = QSizeF(x, capHeight);
    return layout;
}

} // namespace tovik
