#include "ScreenGeometry.h"

#include "core/Conversions.h"
#include "core/DesktopSpace.h"
#include "platform/Services.h"

#include <QGuiApplication>
#include <QScreen>

namespace tovik {
namespace {

ScreenPlacement placementOf(const QScreen* screen) {
    return {screen->geometry(), screen->devicePixelRatio()};
}

std::vector<ScreenPlacement> placements(const QList<QScreen*>& screens) {
    std::vector<ScreenPlacement> all;
    all.reserve(std::size_t(screens.size()));
    for (const QScreen* screen : screens)
        all.push_back(placementOf(screen));
    return all;
}

QScreen* screenOrPrimary(const QList<QScreen*>& screens, std::optional<std::size_t> index) {
    return index ? screens.at(qsizetype(*index)) : QGuiApplication::primaryScreen();
}

} // namespace

Monitor monitorOf(const QScreen* screen) {
    const QRect rect = physicalRect(placementOf(screen), native::desktopOrigins());
    Monitor monitor;
    monitor.x = rect.x();
    monitor.y = rect.y();
    monitor.width = saturatingToUint32(rect.width());
    monitor.height = saturatingToUint32(rect.height());
    monitor.scaleFactor = screen->devicePixelRatio();
    monitor.name = screen->name();
    return monitor;
}

std::vector<Monitor> currentMonitors() {
    std::vector<Monitor> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.push_back(monitorOf(screen));
    return monitors;
}

QScreen* screenAtPhysical(QPoint physical) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screenOrPrimary(screens, screenIndexAtPhysical(physical, placements(screens),
                                                          native::desktopOrigins()));
}

QScreen* screenShowingPhysical(const QRect& area) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screenOrPrimary(screens,
                           screenIndexShowing(area, placements(screens), native::desktopOrigins()));
}

QPoint physicalToLogical(QPoint physical) {
    const QScreen* screen = screenAtPhysical(physical);
    if (!screen)
        return physical;
    return toLogical(physical, placementOf(screen), native::desktopOrigins());
}

QPoint logicalToPhysical(QPoint logical, const QScreen* screen) {
    if (!screen)
        return logical;
    return toPhysical(logical, placementOf(screen), native::desktopOrigins());
}

} // namespace tovik
