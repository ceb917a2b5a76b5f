#pragma once
// A still picture the display holds for a window and draws onto it, scaled,
// without a paint pass of the toolkit: the picture travels to the display
// once, and each frame after that is a few requests, whatever its size.
// Like DirectDrawing's shapes, these pixels are unknown to the toolkit: what
// it repaints over them it must paint the same itself. Coordinates are the
// window's device pixels and the picture's pixels.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegion>

namespace tovik {

class DirectPicture {
public:
    virtual ~DirectPicture() = default;

    // Whether frames reach the screen now: the window is shown and exposed.
    virtual bool isReady() const = 0;
    // Gives the display its own copy of `picture` (opaque, 32 bits a pixel);
    // false when it could not, and frames are to be painted by the toolkit.
    virtual bool hold(const QImage& picture) = 0;
    // Lets the display's copy go.
    virtual void drop() = 0;
    // Shows the `source` part of the held picture scaled to fill `target`,
    // only inside `clip`: nearest-neighbour, or smooth, scaling.
    virtual void draw(const QRectF& source, const QRect& target, bool smooth,
                      const QRegion& clip) = 0;
};

} // namespace tovik
