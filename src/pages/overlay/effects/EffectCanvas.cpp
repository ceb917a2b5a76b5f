#include "EffectCanvas.h"

#include "CircleRaster.h"
#include "EffectGeometry.h"
#include "EffectPainter.h"

#include <QPaintDevice>
#include <QPainter>

#include <cstring>

namespace tovik {

namespace {

// 256 KB at most: the ripple up to scale 2.5, the firework up to scale 1.9.
constexpr int kMaxScratchPixels = 256 * 256;

} // namespace

void EffectCanvas::paint(QPainter& painter, std::span<const ElementState> elements) {
    const QRectF bounds = effectBounds(elements);
    if (bounds.isEmpty())
        return;
    const QRect area = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    const bool plainPixels = painter.device() && painter.device()->devicePixelRatioF() == 1.0 &&
                             painter.transform().isIdentity();
    if (!plainPixels || qint64(area.width()) * area.height() > kMaxScratchPixels) {
        paintElements(painter, elements);
        return;
    }
    if (m_scratch.width() < area.width() || m_scratch.height() < area.height()) {
        m_scratch = QImage(std::max(area.width(), m_scratch.width()),
                           std::max(area.height(), m_scratch.height()),
                           QImage::Format_ARGB32_Premultiplied);
    }
    // A view of the scratch's top-left corner, the area's size: no copy.
    QImage view(m_scratch.bits(), area.width(), area.height(), m_scratch.bytesPerLine(),
                QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y)
        std::memset(view.scanLine(y), 0, size_t(area.width()) * 4);

    for (const ElementState& e : elements) {
        if (!e.visible)
            continue;
        if (isWholeCircle(e)) {
            blendCircle(view, area.topLeft(), e);
        } else {
            QPainter scratch(&view);
            scratch.translate(-area.topLeft());
            paintElement(scratch, e);
        }
    }
    painter.drawImage(area.topLeft(), view);
}

} // namespace tovik
