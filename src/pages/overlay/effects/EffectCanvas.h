#pragma once
// Paints the elements of one effect through a small scratch image: whole
// circles are blended in by CircleRaster, any other element by the painter,
// and the result is laid over the page in one blend. The image keeps its
// memory from frame to frame; an effect too large for it is painted straight.

#include "ElementState.h"

#include <QImage>

#include <span>

class QPainter;

namespace tovik {

class EffectCanvas {
public:
    void paint(QPainter& painter, std::span<const ElementState> elements);

private:
    QImage m_scratch;
};

} // namespace tovik
