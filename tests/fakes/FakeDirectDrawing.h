#pragma once
// A window's direct drawing, kept in an image: what was drawn straight over
// the window's own (clear) pixels. Triangles are rasterised at 4 × 4 samples
// a pixel and blended like the display's: source over, premultiplied,
// clipped.

#include "core/DirectDrawing.h"

#include <QImage>
#include <QList>

namespace tovik {

class FakeDirectDrawing : public DirectDrawing {
public:
    explicit FakeDirectDrawing(QSize size);

    bool ready = true;
    QImage screen;           // premultiplied ARGB; clear where nothing was drawn
    QList<QRect> restored;   // every restore() and clear(), in order
    QList<QRect> cleared;    // every clear(), in order
    QList<QRegion> clips;    // every setClip(), in order
    int triangleCalls = 0;
    int flushes = 0;

    bool isReady() const override { return ready; }
    void restore(const QRect& area) override;
    void clear(const QRect& area) override {
        cleared << area;
        restore(area);
    }
    void setClip(const QRegion& clip) override;
    void blendTriangles(TriangleMode mode, std::span<const QPointF> points,
                        const QColor& colour) override;
    void flush() override { ++flushes; }

private:
    QRegion m_clip;
};

// The summed area of the triangles, each counted once whichever way it turns.
double trianglesArea(TriangleMode mode, std::span<const QPointF> points);

} // namespace tovik
