#pragma once
// The laser pointer's trail: the recent pointer positions, each fading out
// over kLaserFadeMs after it was recorded. Nothing of it is kept on the sheet.

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>

class QPainter;

namespace tovik {

inline constexpr double kLaserFadeMs = 1500.0;

class LaserTrail {
public:
    struct Point {
        QPointF pos;
        double atMs = 0.0;
    };

    // Records a position; `newStretch` starts a separate stretch (a new press)
    // that is not joined to the previous one.
    void add(QPointF pos, double nowMs, bool newStretch = false);
    // Drops what has fully faded at nowMs.
    void prune(double nowMs);

    bool isEmpty() const { return m_points.isEmpty(); }
    void clear();
    const QList<Point>& points() const { return m_points; }

    // 1 for a point recorded at nowMs, falling linearly to 0 at kLaserFadeMs.
    static double strengthAt(double recordedMs, double nowMs);

    // Everything the trail paints, for a trail drawn `width` wide.
    QRectF bounds(qreal width) const;

    // Paints the trail in bands of equal strength, each one polyline, so
    // that its translucent stretches never overlap themselves.
    void paint(QPainter& painter, double nowMs, QRgb colour, qreal width) const;

private:
    QList<Point> m_points;
    QList<qsizetype> m_stretchStarts; // indexes into m_points where a stretch begins
};

} // namespace tovik
