#include "StrokeSmoothing.h"

#include <QtGlobal>

namespace tovik {

namespace {

QPointF midpoint(QPointF a, QPointF b) {
    return (a + b) / 2.0;
}

void appendPiece(QPainterPath& path, std::span<const QPointF> s, qsizetype last) {
    if (last == 1) {
        path.lineTo(midpoint(s[0], s[1]));
        return;
    }
    path.quadTo(s[size_t(last - 1)], midpoint(s[size_t(last - 1)], s[size_t(last)]));
}

} // namespace

QPainterPath smoothedStroke(std::span<const QPointF> samples) {
    QPainterPath path;
    if (samples.empty())
        return path;
    path.moveTo(samples.front());
    for (qsizetype last = 1; last < qsizetype(samples.size()); ++last)
        appendPiece(path, samples, last);
    path.lineTo(samples.back());
    return path;
}

QPainterPath smoothedPiece(std::span<const QPointF> samples, qsizetype last) {
    Q_ASSERT(last >= 1 && last < qsizetype(samples.size()));
    QPainterPath path;
    path.moveTo(last == 1 ? samples[0]
                          : midpoint(samples[size_t(last - 2)], samples[size_t(last - 1)]));
    appendPiece(path, samples, last);
    return path;
}

QLineF openTail(std::span<const QPointF> samples) {
    if (samples.empty())
        return {};
    const size_t n = samples.size();
    const QPointF from = n == 1 ? samples[0] : midpoint(samples[n - 2], samples[n - 1]);
    return {from, samples[n - 1]};
}

} // namespace tovik
