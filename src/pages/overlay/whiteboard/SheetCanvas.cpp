/*
 * Turns the item list and the item being drawn into pixels. A new item goes through begin(), then
 * extend(), moveEnd() or setLiveText(), and leaves through takeLive(); finished items reach the
 * cached layers through apply(), which needs the list as it stands after the change. Calls that
 * change the picture return the area to repaint, and paint() then stacks the layers with the live
 * item in its place. Areas are kept in logical pixels and multiplied by the device pixel ratio
 * only where an image is allocated or read.
 */
#include "SheetCanvas.h"

#include "ItemPainter.h"
#include "StrokeSmoothing.h"

#include <QPainter>

#include <cmath>

namespace tovik {

namespace {

// Samples closer than this add nothing visible and only cost memory.
constexpr qreal kMinSampleGap = 0.75;

QRectF strokeRect(const QRectF& centreLine, qreal width) {
    const qreal reach = width / 2.0 + 2.0; // half the line plus anti-aliasing
    // Even a single point gives a rectangle with some size here, so the tail of a one-sample
    // stroke is not lost as empty.
    return centreLine.normalized().adjusted(-reach, -reach, reach, reach);
}

void clearArea(QImage& image, const QRect& area) {
    QPainter painter(&image);
    // Source mode replaces the pixels; painting transparent over them in the default mode would
    // leave them as they were.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
}

} // namespace

QRect SheetCanvas::toPixels(const QRectF& logical) const {
    if (logical.isEmpty())
        return {};
    // The result is still in logical pixels: rounded outwards, grown by one pixel for edges that
    // spill over, and cut to the sheet.
    return logical.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(QRect(QPoint(), m_size));
}

QImage& SheetCanvas::layer(SheetLayer which) {
    return which == SheetLayer::Highlight ? m_highlight : m_ink;
}

void SheetCanvas::ensure(QImage& image) {
    // With an empty sheet size the image stays null, so callers test for that before painting.
    if (!image.isNull() || m_size.isEmpty())
        return;
    image = QImage(m_size * m_dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_dpr);
    image.fill(Qt::transparent);
}

void SheetCanvas::setGeometry(QSize size, qreal dpr, const std::vector<SheetItem>& items) {
    if (size == m_size && qFuzzyCompare(dpr, m_dpr))
        return;
    m_size = size;
    m_dpr = dpr;
    m_highlight = QImage();
    m_ink = QImage();
    m_liveLayer = QImage();
    const QRect all(QPoint(), m_size);
    redraw(SheetLayer::Highlight, all, items);
    redraw(SheetLayer::Ink, all, items);
    // The live stroke's pieces exist only as pixels in the dropped layer, so they are drawn again
    // from the samples. Piece numbers start at 1 because extend() draws its first piece when the
    // second sample arrives. m_liveDrawn is in logical pixels and stays as it is.
    if (m_live && isFreehand(m_live->kind) && m_live->points.size() > 1) {
        ensure(m_liveLayer);
        QPainter painter(&m_liveLayer);
        for (qsizetype last = 1; last < m_live->points.size(); ++last) {
            paintStrokePiece(painter, smoothedPiece(m_live->points, last), m_live->kind,
                             m_live->colour, m_live->width);
        }
    }
}

void SheetCanvas::redraw(SheetLayer which, const QRect& area, const std::vector<SheetItem>& items) {
    QImage& image = layer(which);
    bool any = false;
    for (const SheetItem& item : items)
        any = any || layerOf(item.kind) == which;
    // Tested before the area, so a layer without items is freed even when the area to redraw is
    // empty.
    if (!any) {
        image = QImage(); // nothing left to hold
        return;
    }
    if (area.isEmpty())
        return;
    ensure(image);
    QPainter painter(&image);
    // Items that reach beyond the area are painted whole, and the clip keeps them from being laid
    // a second time over pixels that were not cleared. Without it, translucent strokes would
    // darken there.
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const SheetItem& item : items) {
        if (layerOf(item.kind) == which && item.bounds.intersects(area))
            paintItem(painter, item);
    }
}

QRect SheetCanvas::apply(const SheetChange& change, const std::vector<SheetItem>& items) {
    const QRect area = toPixels(change.area);
    if (change.isEmpty())
        return area;
    // The new item is the last in the list, so painting it over its layer gives the same result as
    // a full redraw.
    if (change.addedOnTop && !items.empty()) {
        const SheetItem& top = items.back();
        QImage& image = layer(layerOf(top.kind));
        ensure(image);
        if (!image.isNull()) {
            QPainter painter(&image);
            paintItem(painter, top);
        }
        return area;
    }
    redraw(SheetLayer::Highlight, area, items);
    redraw(SheetLayer::Ink, area, items);
    return area;
}

QRect SheetCanvas::liveTailRect() const {
    if (!m_live || !isFreehand(m_live->kind))
        return {};
    const QLineF tail = openTail(m_live->points);
    return toPixels(strokeRect(QRectF(tail.p1(), tail.p2()), m_live->width));
}

QRect SheetCanvas::begin(SheetItem item) {
    QRect old;
    // A live item still there is dropped, but its area is kept for repainting and its pieces are
    // cleared from the live layer before the new stroke uses it.
    takeLive(&old);
    m_live = std::move(item);
    finishItem(*m_live);
    m_liveDrawn = {};
    if (isFreehand(m_live->kind)) {
        ensure(m_liveLayer);
        return old | liveTailRect();
    }
    return old | toPixels(m_live->bounds);
}

QRect SheetCanvas::extend(QPointF sample) {
    if (!m_live || !isFreehand(m_live->kind) || m_live->points.isEmpty())
        return {};
    const QPointF d = sample - m_live->points.back();
    if (std::hypot(d.x(), d.y()) < kMinSampleGap)
        return {};
    // Taken before the sample is added, since the open tail moves with it and the old one has to
    // be painted over.
    const QRect oldTail = liveTailRect();
    m_live->points.append(sample);
    const QPainterPath piece = smoothedPiece(m_live->points, m_live->points.size() - 1);
    // A curve stays within the box of its control points, so this covers the piece without tracing
    // it.
    const QRectF pieceRect = strokeRect(piece.controlPointRect(), m_live->width);
    m_liveDrawn |= pieceRect;
    if (!m_liveLayer.isNull()) {
        QPainter painter(&m_liveLayer);
        paintStrokePiece(painter, piece, m_live->kind, m_live->colour, m_live->width);
    }
    return oldTail | toPixels(pieceRect) | liveTailRect();
}

QRect SheetCanvas::moveEnd(QPointF end) {
    if (!m_live || isFreehand(m_live->kind) || m_live->points.size() != 2)
        return {};
    const QRect old = toPixels(m_live->bounds);
    m_live->points[1] = end;
    finishItem(*m_live);
    return old | toPixels(m_live->bounds);
}

QRect SheetCanvas::setLiveText(const QString& text) {
    if (!m_live || m_live->kind != ItemKind::Text)
        return {};
    const QRect old = toPixels(m_live->bounds);
    m_live->text = text;
    finishItem(*m_live);
    return old | toPixels(m_live->bounds);
}

std::optional<SheetItem> SheetCanvas::takeLive(QRect* dirty) {
    if (!m_live) {
        if (dirty)
            *dirty = {};
        return std::nullopt;
    }
    // A freehand item's bounds are not updated by extend() and still describe its first sample, so
    // the tail and the drawn pieces are added to cover the whole stroke.
    QRect area = toPixels(m_live->bounds) | liveTailRect();
    if (isFreehand(m_live->kind)) {
        const QRect drawn = toPixels(m_liveDrawn);
        area |= drawn;
        if (!m_liveLayer.isNull() && !drawn.isEmpty())
            clearArea(m_liveLayer, drawn);
    }
    std::optional<SheetItem> item = std::move(m_live);
    // Moving from an optional leaves it engaged, so it must be reset for live() to report nothing.
    m_live.reset();
    m_liveDrawn = {};
    // Gives a freehand stroke bounds that cover all its samples, which the history and the cached
    // layers rely on.
    finishItem(*item);
    if (dirty)
        *dirty = area;
    return item;
}

void SheetCanvas::composeLiveStroke(QPainter& painter, const QRect& area) const {
    const QRect drawn = toPixels(m_liveDrawn).intersected(area);
    const QRect tail = liveTailRect().intersected(area);
    const QRect part = drawn | tail;
    if (part.isEmpty())
        return;
    const QLineF tailLine = openTail(m_live->points);
    // A source rectangle counts the image's own pixels: at ratio 2, a part at (10, 20) is read
    // from (20, 40).
    const QRectF source(part.topLeft() * m_dpr, part.size() * m_dpr);
    // The pen is opaque, so pieces and tail may overlap without showing and can go straight to the
    // painter.
    if (m_live->kind == ItemKind::Pen) {
        if (!drawn.isEmpty() && !m_liveLayer.isNull())
            painter.drawImage(QRectF(part), m_liveLayer, source);
        paintStrokePiece(painter, tailLine, m_live->kind, m_live->colour, m_live->width);
        return;
    }
    // A translucent stroke is made whole first, so where its pieces and tail
    // overlap it does not get darker, and only then laid down translucent.
    QImage whole(part.size() * m_dpr, QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(m_dpr);
    whole.fill(Qt::transparent);
    {
        QPainter p(&whole);
        if (!drawn.isEmpty() && !m_liveLayer.isNull())
            p.drawImage(QRectF(QPointF(), QSizeF(part.size())), m_liveLayer, source);
        // Moves the part's corner to the small image's origin, so the tail can be drawn in sheet
        // coordinates.
        p.translate(-part.topLeft());
        paintStrokePiece(p, tailLine, m_live->kind, m_live->colour, m_live->width);
    }
    painter.save();
    painter.setOpacity(painter.opacity() * kHighlighterOpacity);
    painter.drawImage(part.topLeft(), whole);
    painter.restore();
}

void SheetCanvas::paint(QPainter& painter, const QRect& area) const {
    const QRect target = area.intersected(QRect(QPoint(), m_size));
    if (target.isEmpty())
        return;
    const QRectF source(target.topLeft() * m_dpr, target.size() * m_dpr);
    const bool liveHighlight = m_live && m_live->kind == ItemKind::Highlighter;
    // The order matters: highlighter layer, live highlighter, ink layer, then any other live item.
    // A highlighter stroke therefore lies under the ink while it is being drawn, just as it will
    // once finished.
    if (!m_highlight.isNull())
        painter.drawImage(QRectF(target), m_highlight, source);
    if (liveHighlight)
        composeLiveStroke(painter, target);
    if (!m_ink.isNull())
        painter.drawImage(QRectF(target), m_ink, source);
    if (m_live && m_live->kind == ItemKind::Pen)
        composeLiveStroke(painter, target);
    else if (m_live && !liveHighlight && m_live->bounds.intersects(target))
        paintItem(painter, *m_live);
}

void SheetCanvas::releaseScratch() {
    // Kept while an item is live, because the pieces drawn so far are held there.
    if (!m_live)
        m_liveLayer = QImage();
}

qsizetype SheetCanvas::imageBytes() const {
    return m_highlight.sizeInBytes() + m_ink.sizeInBytes() + m_liveLayer.sizeInBytes();
}

} // namespace tovik
