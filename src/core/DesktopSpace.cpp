#include "core/DesktopSpace.h"

#include <cmath>

namespace tovik {
namespace {

QPoint originOf(const ScreenPlacement& screen, DesktopOrigins origins) {
    const QPoint logical = screen.logical.topLeft();
    if (origins == DesktopOrigins::NativeOrigins)
        return logical;
    return QPoint(qRound(logical.x() * screen.scale), qRound(logical.y() * screen.scale));
}

} // namespace

QRect physicalRect(const ScreenPlacement& screen, DesktopOrigins origins) {
    return QRect(originOf(screen, origins),
                 QSize(qRound(screen.logical.width() * screen.scale),
                       qRound(screen.logical.height() * screen.scale)));
}

QPoint toPhysical(QPoint logical, const ScreenPlacement& screen, DesktopOrigins origins) {
    const QPoint offset = logical - screen.logical.topLeft();
    return originOf(screen, origins) +
           QPoint(qRound(offset.x() * screen.scale), qRound(offset.y() * screen.scale));
}

QPoint toLogical(QPoint physical, const ScreenPlacement& screen, DesktopOrigins origins) {
    const QPoint offset = physical - originOf(screen, origins);
    return screen.logical.topLeft() +
           QPoint(qRound(offset.x() / screen.scale), qRound(offset.y() / screen.scale));
}

std::optional<std::size_t> screenIndexAtPhysical(QPoint physical,
                                                 const std::vector<ScreenPlacement>& screens,
                                                 DesktopOrigins origins) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (physicalRect(screens[i], origins).topLeft() == physical)
            return i;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (physicalRect(screens[i], origins).contains(physical))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> screenIndexShowing(const QRect& area,
                                                 const std::vector<ScreenPlacement>& screens,
                                                 DesktopOrigins origins) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (physicalRect(screens[i], origins) == area)
            return i;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (physicalRect(screens[i], origins).contains(area))
            return i;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (physicalRect(screens[i], origins).contains(area.center()))
            return i;
    return std::nullopt;
}

} // namespace tovik
