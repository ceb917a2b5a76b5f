/*
 * Keeps pointer positions in the order they were added and draws them as glowing lines that thin
 * and fade with age. Stretches are held as start indexes into the point list, so adding, pruning
 * and clearing must change both lists together. Ages come from the time the caller passes in, so
 * the fade only advances when the trail is painted again with a later time.
 */
#include "LaserTrail.h"

#include <QPainter>

#include <algorithm>

namespace tovik {

void LaserTrail::add(QPointF pos, double nowMs, bool newStretch) {
    // The index is taken before the point is appended, so it names the new point. The first point
    // of an empty trail opens a stretch even unasked, otherwise paint() would have no stretch to
    // draw it in.
    if (newStretch || m_points.isEmpty())
        m_stretchStarts.append(m_points.size());
    m_points.append({pos, nowMs});
}

double LaserTrail::strengthAt(double recordedMs, double nowMs) {
    // 750 ms after recording gives 1 - 750/1500 = 0.5; a time before the recording is held at 1.
    return std::clamp(1.0 - (nowMs - recordedMs) / kLaserFadeMs, 0.0, 1.0);
}

void LaserTrail::clear() {
    m_points.clear();
    m_stretchStarts.clear();
}

void LaserTrail::prune(double nowMs) {
    qsizetype faded = 0;
    // Stops at the first point still visible, so it relies on points having been added in time
    // order.
    while (faded < m_points.size() && strengthAt(m_points[faded].atMs, nowMs) <= 0.0)
        ++faded;
    if (faded == 0)
        return;
    m_points.remove(0, faded);
    QList<qsizetype> starts;
    for (qsizetype start : std::as_const(m_stretchStarts)) {
        // Starts move down with their points, and a stretch that is cut into begins at 0. Starts
        // 0, 4 and 9 with 5 points gone become 0, 0 and 4, kept as 0 and 4.
        const qsizetype moved = std::max<qsizetype>(0, start - faded);
        if (moved < m_points.size() && (starts.isEmpty() || starts.back() != moved))
            starts.append(moved);
    }
    m_stretchStarts = starts;
}

QRectF LaserTrail::bounds(qreal width) const {
    if (m_points.isEmpty())
        return {};
    qreal left = m_points.front().pos.x();
    qreal right = left;
    qreal top = m_points.front().pos.y();
    qreal bottom = top;
    for (const Point& p : m_points) {
        left = std::min(left, p.pos.x());
        right = std::max(right, p.pos.x());
        top = std::min(top, p.pos.y());
        bottom = std::max(bottom, p.pos.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    // The glow is three times the core's width; then anti-aliasing.
    const qreal reach = 1.5 * width + 2.0;
    return box.adjusted(-reach, -reach, reach, reach);
}

void LaserTrail::paint(QPainter& painter, double nowMs, QRgb colour, qreal width) const {
    constexpr int kBands = 8;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const auto band = [&](qsizetype i) {
        // Full strength gives 8, which is held to the top band, 7.
        return std::min(kBands - 1, int(strengthAt(m_points[i].atMs, nowMs) * kBands));
    };
    const auto stroke = [&](const QPolygonF& line, int level) {
        const double strength = double(level + 1) / kBands;
        // The trail thins as it fades, like a streak left on the eye.
        const qreal w = width * (0.35 + 0.65 * strength);
        QColor glow = QColor::fromRgb(colour);
        glow.setAlphaF(0.3 * strength);
        painter.setPen(QPen(glow, 3.0 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
        QColor core = QColor::fromRgb(colour).lighter(130);
        core.setAlphaF(strength);
        painter.setPen(QPen(core, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    };
    for (qsizetype s = 0; s < m_stretchStarts.size(); ++s) {
        const qsizetype from = m_stretchStarts[s];
        const qsizetype to =
            s + 1 < m_stretchStarts.size() ? m_stretchStarts[s + 1] : m_points.size();
        qsizetype runStart = from;
        while (runStart < to) {
            const int level = band(runStart);
            qsizetype runEnd = runStart + 1;
            while (runEnd < to && band(runEnd) == level)
                ++runEnd;
            // Each run starts where the older one ended, so the trail stays joined.
            QPolygonF line;
            // The first run of a stretch takes its own first point twice, so it never reaches back
            // into the stretch before.
            line << m_points[std::max(from, runStart - 1)].pos;
            for (qsizetype i = runStart; i < runEnd; ++i)
                line << m_points[i].pos;
            // Level 0 is still drawn at strength 1/8, so a run whose newest point has fully faded
            // must be skipped here.
            if (strengthAt(m_points[runEnd - 1].atMs, nowMs) > 0.0)
                stroke(line, level);
            runStart = runEnd;
        }
    }
    painter.restore();
}

} // namespace tovik
