#include "QtScreenCapture.h"

#include "ScreenGeometry.h"

#include <QPixmap>
#include <QScreen>

namespace tovik {

Result<QImage> QtScreenCapture::grab(const QRect& area) {
    QScreen* screen = screenShowingPhysical(area);
    if (!screen || area.isEmpty())
        return Error{QStringLiteral("no screen shows that area")};
    // Qt takes the area in the screen's own device-independent pixels.
    const qreal dpr = screen->devicePixelRatio();
    const Monitor monitor = monitorOf(screen);
    const QPoint offset = area.topLeft() - QPoint(monitor.x, monitor.y);
    const QPixmap pixmap =
        screen->grabWindow(0, qRound(offset.x() / dpr), qRound(offset.y() / dpr),
                           qRound(area.width() / dpr), qRound(area.height() / dpr));
    if (pixmap.isNull())
        return Error{QStringLiteral("the screen could not be read")};
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    if (image.size() != area.size())
        image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace tovik
