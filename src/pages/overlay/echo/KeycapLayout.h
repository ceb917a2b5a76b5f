#pragma once
// Where the caps of a KeycapRow go inside the bubble, in pixels from the top
// left of its content (the text box of the "names" style).
//
// Every cap is as tall as the names style's text line, so the bubble keeps
// its height; a cap is its legend plus kCapPadPx each side, at least square.
// A mouse glyph is kMouseWidthShare of the cap height wide. Caps of a chord
// are kCapGapPx apart, chords kChordGapPx; a count ("×3") follows its chord
// kCountGapPx after the last cap. Widths are whole pixels.

#include "KeycapRow.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace tovik {

inline constexpr int kKeycapLegendPx = 30; // the legends' font size
inline constexpr double kCapPadPx = 12;
inline constexpr double kCapGapPx = 6;
inline constexpr double kChordGapPx = 24;
inline constexpr double kCountGapPx = 8;
inline constexpr double kMouseWidthShare = 0.625;
inline constexpr double kCapCornerPx = 6;
inline constexpr double kCapBorderPx = 2;
inline constexpr double kCapFillShare = 0.2; // of the text colour's alpha

struct PlacedKeycap {
    QRectF rect;
    Keycap cap;
    bool operator==(const PlacedKeycap&) const = default;
};

struct PlacedCount {
    QRectF rect;
    QString text;
    bool operator==(const PlacedCount&) const = default;
};

struct KeycapLayout {
    QList<PlacedKeycap> caps;
    QList<PlacedCount> counts;
    QSizeF size{0, 0}; // nothing for an empty row
    bool operator==(const KeycapLayout&) const = default;
};

// The width a text takes in the legends' font.
using LegendWidth = std::function<double(const QString& text)>;

// " ×N" as the history line writes it, without the space.
QString keycapCountText(int count);

KeycapLayout layOutKeycaps(const KeycapRow& row, double capHeight, const LegendWidth& width);

} // namespace tovik
