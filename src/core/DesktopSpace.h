#pragma once
// The desktop's physical space: where the device pixels of each screen lie,
// from the toolkit's layout of the screens in logical points and their scales.
//
// NativeOrigins (X11): a screen's logical top-left corner is its position in
// pixels of the root window; only sizes and offsets within the screen scale.
// ScaledOrigins (macOS): every logical point of a screen, its corner included,
// times that screen's scale. The rectangles of two screens of different scales
// can overlap there (a Retina screen at 0,0 pt covers 0..2880 px while its
// neighbour at 1440 pt starts at 1440 px), so a physical position or area is
// matched to a screen by its exact corner or rectangle first.

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <optional>
#include <vector>

namespace tovik {

enum class DesktopOrigins { NativeOrigins, ScaledOrigins };

struct ScreenPlacement {
    QRect logical;      // in logical points, as the toolkit lays the screens out
    double scale = 1.0; // device pixels per point
};

QRect physicalRect(const ScreenPlacement& screen, DesktopOrigins origins);
QPoint toPhysical(QPoint logical, const ScreenPlacement& screen, DesktopOrigins origins);
QPoint toLogical(QPoint physical, const ScreenPlacement& screen, DesktopOrigins origins);

// The screen whose physical top-left corner is the point, else the first whose
// physical rectangle holds it; nothing when none does.
std::optional<std::size_t> screenIndexAtPhysical(QPoint physical,
                                                 const std::vector<ScreenPlacement>& screens,
                                                 DesktopOrigins origins);

// The screen whose physical rectangle is the area, else the first that holds
// all of it, else the one at its centre.
std::optional<std::size_t> screenIndexShowing(const QRect& area,
                                                 const std::vector<ScreenPlacement>& screens,
                                                 DesktopOrigins origins);

} // namespace tovik
