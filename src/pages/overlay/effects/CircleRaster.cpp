#include "CircleRaster.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiplied(const Rgba& c, double opacity) {
    const float a = float(std::clamp(c.a * opacity, 0.0, 1.0));
    return {c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
}

// How much of the pixel whose centre lies `distance` from the centre a disc
// of this radius covers: a one-pixel ramp across the edge, scaled down for a
// disc smaller than a pixel.
float discCoverage(float radius, float distance) {
    if (radius <= 0)
        return 0;
    const float edge = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
    return radius < 1 ? edge * radius : edge;
}

uint toPixel(const Premultiplied& c) {
    auto byte = [](float v) { return uint(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint a = byte(c.a);
    return a << 24 | std::min(byte(c.r), a) << 16 | std::min(byte(c.g), a) << 8 |
           std::min(byte(c.b), a);
}

Premultiplied fromPixel(uint p) {
    if (p == 0)
        return {};
    constexpr float k = 1.0f / 255.0f;
    return {float(p >> 16 & 0xff) * k, float(p >> 8 & 0xff) * k, float(p & 0xff) * k,
            float(p >> 24) * k};
}

// src over dst, both premultiplied; src scaled by coverage first.
Premultiplied over(const Premultiplied& src, float coverage, const Premultiplied& dst) {
    const float keep = 1 - src.a * coverage;
    return {src.r * coverage + dst.r * keep, src.g * coverage + dst.g * keep,
            src.b * coverage + dst.b * keep, src.a * coverage + dst.a * keep};
}

} // namespace

bool isWholeCircle(const ElementState& e) {
    return e.shape == FigureShape::Circle && e.dashFraction >= 1.0;
}

void blendCircle(QImage& image, QPoint origin, const ElementState& e) {
    if (!e.visible || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const bool stroked = e.stroke.a > 0 && e.strokeWidth > 0;
    const Premultiplied fill = premultiplied(e.fill, e.opacity);
    const Premultiplied stroke = premultiplied(e.stroke, e.opacity);
    const float radius = float(e.radius);
    const float halfWidth = stroked ? float(e.strokeWidth) / 2 : 0.0f;
    const float outer = radius + halfWidth;
    const float inner = radius - halfWidth;
    if (outer <= 0 || (fill.a <= 0 && !stroked))
        return;

    // Pixel (x, y) of the image has its centre at origin + (x + 0.5, y + 0.5).
    const float cx = float(e.centre.x() - origin.x()) - 0.5f;
    const float cy = float(e.centre.y() - origin.y()) - 0.5f;
    const float reach = outer + 1;
    // A ring without fill covers nothing of the pixels whose centres lie more
    // than half a pixel inside its inner edge; a pixel of margin on top keeps
    // the rounding of the span ends on the safe side.
    const float hole = fill.a <= 0 && inner >= 2 ? inner - 1.5f : 0.0f;
    const int top = std::max(0, int(std::floor(cy - reach)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(cy + reach)));
    for (int y = top; y <= bottom; ++y) {
        const float dy = float(y) - cy;
        const float halfChord = std::sqrt(std::max(0.0f, reach * reach - dy * dy));
        const float holeHalfChord = std::sqrt(std::max(0.0f, hole * hole - dy * dy));
        const int left = std::max(0, int(std::floor(cx - halfChord)));
        const int right = std::min(image.width() - 1, int(std::ceil(cx + halfChord)));
        const int holeLeft = int(std::ceil(cx - holeHalfChord));
        const int holeRight = int(std::floor(cx + holeHalfChord));
        uint* row = reinterpret_cast<uint*>(image.scanLine(y));
        for (int x = left; x <= right; ++x) {
            if (x > holeLeft && x < holeRight) {
                x = holeRight - 1;
                continue;
            }
            const float dx = float(x) - cx;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float fillCover = fill.a > 0 ? discCoverage(radius, distance) : 0.0f;
            const float strokeCover =
                stroked ? std::max(0.0f, discCoverage(outer, distance) -
                                             discCoverage(inner, distance))
                        : 0.0f;
            if (fillCover <= 0 && strokeCover <= 0)
                continue;
            Premultiplied pixel = fromPixel(row[x]);
            if (fillCover > 0)
                pixel = over(fill, fillCover, pixel);
            if (strokeCover > 0)
                pixel = over(stroke, strokeCover, pixel);
            row[x] = toPixel(pixel);
        }
    }
}

} // namespace tovik
