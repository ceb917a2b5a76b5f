#include "ScreenGeometry.h"

#include "core/Conversions.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tovik {

Monitor monitorOf(const QScreen* screen) {
    const QRect geometry = screen->geometry();
    const double scale = screen->devicePixelRatio();
    Monitor monitor;
    monitor.x = geometry.x();
    monitor.y = geometry.y();
    monitor.width = saturatingToUint32(std::round(geometry.width() * scale));
    monitor.height = saturatingToUint32(std::round(geometry.height() * scale));
    monitor.scaleFactor = scale;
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
    for (QScreen* screen : QGuiApplication::screens()) {
        const Monitor m = monitorOf(screen);
        const QRect rect(m.x, m.y, int(m.width), int(m.height));
        if (rect.contains(physical))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

QPoint physicalToLogical(QPoint physical) {
    const QScreen* screen = screenAtPhysical(physical);
    if (!screen)
        return physical;
    const QPoint origin = screen->geometry().topLeft();
    const double scale = screen->devicePixelRatio();
    return origin + QPoint(qRound((physical.x() - origin.x()) / scale),
                           qRound((physical.y() - origin.y()) / scale));
}

QPoint logicalToPhysical(QPoint logical, const QScreen* screen) {
    if (!screen)
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    const double scale = screen->devicePixelRatio();
    return origin + QPoint(qRound((logical.x() - origin.x()) * scale),
                           qRound((logical.y() - origin.y()) * scale));
}

} // namespace tovik
