#pragma once
// One animated element at one moment, in page coordinates, ready to paint.

#include "EffectDescriptor.h"

#include <QPointF>

namespace tovik {

struct ElementState {
    FigureShape shape = FigureShape::Circle;
    QPointF centre;
    double radius = 0.0;      // every scale applied
    double strokeWidth = 0.0; // every scale applied; centred on the outline
    double scale = 0.0;       // the whole factor applied to radius and stroke width
    Rgba fill = colours::transparent;
    Rgba stroke = colours::transparent;
    double opacity = 0.0;     // group opacity included
    double rotationDeg = 0.0; // clockwise, group rotation included
    // The visible part of the outline: this fraction of the perimeter, from
    // dashStart clockwise (circle: its rightmost point turned by the rotation;
    // square: its top-left corner, top edge first).
    double dashFraction = 1.0;
    QPointF dashStart;
    // False while waiting for its delay and whenever nothing of it would show
    // (zero size, zero opacity, nothing to stroke or fill).
    bool visible = false;
};

// Where and how big a click plays an effect.
struct PlayParams {
    QPointF point;      // page coordinates of the click
    double scale = 1.0; // `scale` of the mouse settings
    double speed = 1.0; // `speed` of the mouse settings
};

} // namespace tovik
