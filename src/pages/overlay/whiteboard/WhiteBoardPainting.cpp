// What the sheet shows: the board, the strokes, the text being typed and the
// laser on screen; the board and the strokes alone for a picture.

#include "WhiteBoard.h"

#include <QPaintEvent>
#include <QPainter>

namespace tovik {

void WhiteBoard::paintEvent(QPaintEvent* event) {
    if (!qFuzzyCompare(devicePixelRatioF(), m_canvas.devicePixelRatio()))
        m_canvas.setGeometry(size(), devicePixelRatioF(), m_history.items());
    QPainter painter(this);
    if (const std::optional<QColor> board = backgroundColour(m_background))
        painter.fillRect(event->rect(), *board);
    m_canvas.paint(painter, event->rect());
    m_typing.paint(painter, event->rect());
    if (!m_laser.isEmpty())
        m_laser.paint(painter, nowMs(), colourRgb(), laserWidth(penPx()));
}

QImage WhiteBoard::picture() const {
    const qreal dpr = devicePixelRatioF();
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(backgroundColour(m_background).value_or(Qt::transparent));
    QPainter painter(&image);
    m_canvas.paint(painter, rect());
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace tovik
