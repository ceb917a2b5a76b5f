#pragma once
// Whole circles (discs and rings) blended straight into an image.
//
// Most frames of the click effects are such circles. The painter strokes and
// fills them as general paths, which costs several times more and hands every
// larger fill to worker threads and waits for them; a circle's coverage of a
// pixel is simple enough to work out in place.

#include "ElementState.h"

class QImage;
class QPoint;

namespace tovik {

// True for a circle with its whole outline (no dash): what blendCircle draws.
bool isWholeCircle(const ElementState& element);

// Blends the element's fill, then its stroke, at the element's opacity over
// image (premultiplied ARGB32), whose top-left pixel lies at origin in the
// element's coordinates. Edges are anti-aliased over one pixel; a stroke or
// disc thinner than a pixel fades with its width, as the painter's does.
void blendCircle(QImage& image, QPoint origin, const ElementState& element);

} // namespace tovik
