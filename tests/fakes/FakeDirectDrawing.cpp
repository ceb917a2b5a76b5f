#include "FakeDirectDrawing.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tovik {

namespace {

constexpr int kSamples = 4;

using Triangle = std::array<QPointF, 3>;

template <typename Fn> void forEachTriangle(TriangleMode mode, std::span<const QPointF> p, Fn fn) {
    for (size_t i = 2; i < p.size(); ++i)
        fn(Triangle{mode == TriangleMode::Fan ? p[0] : p[i - 2], p[i - 1], p[i]});
}

double cross(QPointF a, QPointF b, QPointF c) {
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

bool inside(const Triangle& t, QPointF s) {
    const double d0 = cross(t[0], t[1], s), d1 = cross(t[1], t[2], s), d2 = cross(t[2], t[0], s);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

} // namespace

FakeDirectDrawing::FakeDirectDrawing(QSize size)
    : screen(size, QImage::Format_ARGB32_Premultiplied), m_clip(QRect(QPoint(), size)) {
    screen.fill(Qt::transparent);
}

void FakeDirectDrawing::restore(const QRect& area) {
    restored << area;
    QPainter painter(&screen);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
}

void FakeDirectDrawing::setClip(const QRegion& clip) {
    clips << clip;
    m_clip = clip;
}

void FakeDirectDrawing::blendTriangles(TriangleMode mode, std::span<const QPointF> points,
                                       const QColor& colour) {
    ++triangleCalls;
    const QRect area = (QRegion(screen.rect()) & m_clip).boundingRect();
    if (area.isEmpty() || points.size() < 3)
        return;
    // A sample is covered once, however many triangles hold it.
    const int w = area.width() * kSamples, h = area.height() * kSamples;
    std::vector<unsigned char> covered(size_t(w) * size_t(h), 0);
    forEachTriangle(mode, points, [&](const Triangle& t) {
        const double left = std::min({t[0].x(), t[1].x(), t[2].x()});
        const double right = std::max({t[0].x(), t[1].x(), t[2].x()});
        const double top = std::min({t[0].y(), t[1].y(), t[2].y()});
        const double bottom = std::max({t[0].y(), t[1].y(), t[2].y()});
        const int x0 = std::max(0, int(std::floor((left - area.x()) * kSamples)));
        const int x1 = std::min(w - 1, int(std::ceil((right - area.x()) * kSamples)));
        const int y0 = std::max(0, int(std::floor((top - area.y()) * kSamples)));
        const int y1 = std::min(h - 1, int(std::ceil((bottom - area.y()) * kSamples)));
        for (int sy = y0; sy <= y1; ++sy) {
            for (int sx = x0; sx <= x1; ++sx) {
                const QPointF s(area.x() + (sx + 0.5) / kSamples, area.y() + (sy + 0.5) / kSamples);
                if (inside(t, s))
                    covered[size_t(sy) * size_t(w) + size_t(sx)] = 1;
            }
        }
    });
    const double a = colour.alphaF();
    const double src[4] = {colour.redF() * a, colour.greenF() * a, colour.blueF() * a, a};
    for (int y = 0; y < area.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(screen.scanLine(area.y() + y));
        for (int x = 0; x < area.width(); ++x) {
            if (!m_clip.contains(QPoint(area.x() + x, area.y() + y)))
                continue;
            int n = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx)
                    n += covered[size_t(y * kSamples + sy) * size_t(w) + size_t(x * kSamples + sx)];
            }
            if (n == 0)
                continue;
            const double cover = double(n) / (kSamples * kSamples);
            QRgb& p = row[area.x() + x];
            const double keep = 1 - src[3] * cover;
            auto mix = [&](double s, int d) {
                return std::clamp(int(std::lround((s * cover + d / 255.0 * keep) * 255)), 0, 255);
            };
            p = qRgba(mix(src[0], qRed(p)), mix(src[1], qGreen(p)), mix(src[2], qBlue(p)),
                      mix(src[3], qAlpha(p)));
        }
    }
}

double trianglesArea(TriangleMode mode, std::span<const QPointF> points) {
    double sum = 0;
    forEachTriangle(mode, points,
                    [&](const Triangle& t) { sum += std::abs(cross(t[0], t[1], t[2])) / 2; });
    return sum;
}

} // namespace tovik
