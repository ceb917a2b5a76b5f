#pragma once
// Where the bubble goes on the page, in page pixels.
//
// The bubble's row has its bottom edge 80 px above the page bottom and its
// centre 32 px left of the page centre; the bubble pads its text by 8 px above
// and below and 16 px left and right. It is then moved by the offsets (in em
// of 16 px, not scaled; positive offsetY is up) and drawn scaled about its
// own centre.

#include <QRectF>
#include <QSizeF>

namespace tovik {

inline constexpr double kEchoEmPx = 16;
inline constexpr double kEchoRowBottomPx = 80; // above the page bottom
inline constexpr double kEchoRowShiftPx = 32;  // left of the page centre
inline constexpr double kEchoPadVerticalPx = 8;
inline constexpr double kEchoPadHorizontalPx = 16;
inline constexpr double kEchoCornerRadiusPx = 8;

struct BubblePlacement {
    QRectF box;       // the unscaled bubble after the offsets
    double scale = 1; // drawn at this factor about box.center()

    // What the bubble covers once scaled.
    QRectF drawnRect() const;
    bool operator==(const BubblePlacement&) const = default;
};

// A scale of 0 (or one that is not a finite number) draws at 1.
double effectiveEchoScale(double scale);

BubblePlacement placeEchoBubble(const QSizeF& pageSize, const QSizeF& textSize, double offsetX,
                                double offsetY, double scale);

} // namespace tovik
