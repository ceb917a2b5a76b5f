#pragma once
// Where the bubble goes on the page, in page pixels.
//
// The bubble's row has its bottom edge 80 px above the page bottom and its
// centre 32 px left of the page centre; the bubble pads its text by 8 px above
// and below and 16 px left and right. It is then moved by the offsets (in em
// of 16 px, not scaled; positive offsetY is up) and drawn scaled about its
// own centre.
//
// That is the bottom place; a board can also put the bubble at the top, or
// beside the pointer (`echoPosition`), both kept inside the page.

#include "pages/shared/SettingsChoices.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace tovik {

inline constexpr double kEchoEmPx = 16;
inline constexpr double kEchoRowBottomPx = 80; // above the page bottom
inline constexpr double kEchoRowShiftPx = 32;  // left of the page centre
inline constexpr double kEchoPadVerticalPx = 8;
inline constexpr double kEchoPadHorizontalPx = 16;
inline constexpr double kEchoCornerRadiusPx = 8;
// Between the pointer and the bubble beside it, across and down: clear of
// the arrow's tip and of most cursors' bodies.
inline constexpr double kEchoPointerGapPx = 24;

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

// Where a board puts its bubble.
struct EchoAnchor {
    EchoPosition position = EchoPosition::Bottom;
    // The pointer in page pixels while it is on this page.
    std::optional<QPointF> pointer;
    bool operator==(const EchoAnchor&) const = default;
};

// Bottom: as above, pixel for pixel, offsets and all.
// Top: the same row turned over, its top edge 80 px below the page top; the
// offsets move it as at the bottom (offsetY up), then it is kept inside.
// Pointer: below and right of the pointer by the gap, turned to the left or
// above it where the page ends there, kept inside; the offsets, which place
// the bubble on its monitor, do not apply. A page without the pointer puts
// it at the bottom.
// Kept inside: the drawn bubble is moved into the page; one larger than the
// page keeps its top left corner on the page's.
BubblePlacement placeEchoBubble(const QSizeF& pageSize, const QSizeF& textSize,
                                const EchoAnchor& anchor, double offsetX, double offsetY,
                                double scale);

} // namespace tovik
