#pragma once
// The sheet's pixels: finished items in two cached layers (highlighter strokes
// under ink), the stroke being drawn in a layer of its own, and the shape
// being dragged painted straight from its geometry.
//
// Each layer is an ARGB image at the device pixel ratio, allocated only while
// it has something to hold. Painting an area costs the same however many items
// the sheet has: it only composes the layers there. Items are drawn into the
// cache once when finished; the cache is redrawn only where a change other
// than a new top item happened (undo, erase, clear), never per pointer move.

#include "SheetHistory.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace tovik {

class SheetCanvas {
public:
    // Logical size and device pixel ratio; redraws the caches from the items.
    void setGeometry(QSize size, qreal dpr, const std::vector<SheetItem>& items);
    QSize size() const { return m_size; }
    qreal devicePixelRatio() const { return m_dpr; }

    // Brings the caches up to date after a history change; returns the area to repaint.
    QRect apply(const SheetChange& change, const std::vector<SheetItem>& items);

    // The live item. begin() takes a freehand stroke with its first sample or
    // a shape with its start and end point; each call returns the area to repaint.
    QRect begin(SheetItem item);
    // Freehand: adds a sample (one closer than 0.75 px to the last is dropped)
    // and draws the newly settled piece.
    QRect extend(QPointF sample);
    // Shape: moves the end point.
    QRect moveEnd(QPointF end);
    // Text: replaces what the text says.
    QRect setLiveText(const QString& text);
    // Ends the live item and hands it over (empty when there was none).
    std::optional<SheetItem> takeLive(QRect* dirty = nullptr);
    const std::optional<SheetItem>& live() const { return m_live; }

    // Paints the sheet in `area` (logical pixels).
    void paint(QPainter& painter, const QRect& area) const;

    // Frees the live layer, which is only needed while a stroke is drawn.
    void releaseScratch();
    // Bytes held by the images.
    qsizetype imageBytes() const;

private:
    QImage& layer(SheetLayer which);
    void ensure(QImage& image);
    void redraw(SheetLayer which, const QRect& area, const std::vector<SheetItem>& items);
    void composeLiveStroke(QPainter& painter, const QRect& area) const;
    QRect toPixels(const QRectF& logical) const;
    QRect liveTailRect() const;

    QSize m_size;
    qreal m_dpr = 1.0;
    QImage m_highlight;
    QImage m_ink;
    QImage m_liveLayer;
    std::optional<SheetItem> m_live;
    QRectF m_liveDrawn; // area of the live layer holding the live stroke's pieces
};

} // namespace tovik
