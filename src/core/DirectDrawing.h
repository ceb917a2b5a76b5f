#pragma once
// Shapes the display blends straight onto a window's pixels, over what the
// toolkit last showed there, without a paint pass of the toolkit: an
// animation that only adds a few shapes over a still window draws its frames
// for the price of a few requests. The toolkit knows nothing of these pixels;
// whoever draws them puts the toolkit's own pixels back before drawing the
// next frame, and draws again over whatever the toolkit repaints.
// Coordinates are the window's device pixels.

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <span>

namespace tovik {

class DirectPicture;

enum class TriangleMode {
    Strip, // each point makes a triangle with the two before it
    Fan,   // each point makes a triangle with the one before it and the first
};

class DirectDrawing {
public:
    virtual ~DirectDrawing() = default;

    // Whether shapes reach the screen now: the window is shown, exposed and
    // drawn at one device pixel per logical pixel.
    virtual bool isReady() const = 0;
    // Shows the toolkit's own pixels of the area again: what its last paint
    // left there, without the shapes drawn since.
    virtual void restore(const QRect& area) = 0;
    // Makes the area clear: where the toolkit's own pixels are clear, the
    // same as restore() for less.
    virtual void clear(const QRect& area) = 0;
    // The shapes drawn from now on reach only pixels inside clip.
    virtual void setClip(const QRegion& clip) = 0;
    // Blends the triangles in colour (its alpha included) over the window,
    // anti-aliased; triangles that share an edge join without a seam.
    virtual void blendTriangles(TriangleMode mode, std::span<const QPointF> points,
                                const QColor& colour) = 0;
    // Sends what was drawn to the display.
    virtual void flush() = 0;
    // Scaled still pictures drawn straight onto the same window; null where
    // the platform has none. The drawing owns it.
    virtual DirectPicture* picture() { return nullptr; }
};

} // namespace tovik
