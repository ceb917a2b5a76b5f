#include "EffectPixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovik {

QString differenceFromThePainter(const QImage& want, const QImage& got,
                                 std::span<const ElementState> states) {
    int worst = 0;
    double inkWant[4] = {}, inkGot[4] = {};
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = want.pixel(x, y), b = got.pixel(x, y);
            const int channelsA[4] = {qRed(a), qGreen(a), qBlue(a), qAlpha(a)};
            const int channelsB[4] = {qRed(b), qGreen(b), qBlue(b), qAlpha(b)};
            for (int c = 0; c < 4; ++c) {
                const int premultA = channelsA[c] * qAlpha(a) / 255;
                const int premultB = channelsB[c] * qAlpha(b) / 255;
                worst = std::max(worst, std::abs(premultA - premultB));
                inkWant[c] += premultA;
                inkGot[c] += premultB;
            }
        }
    }
    double edges = 0;
    for (const ElementState& e : states) {
        if (e.visible)
            edges += 2 * std::numbers::pi * (e.radius + e.strokeWidth) *
                     (e.strokeWidth > 0 ? 2 : 1);
    }
    if (worst > 160)
        return QStringLiteral("a channel off by %1").arg(worst);
    for (int c = 0; c < 4; ++c) {
        const double slack = 0.06 * inkWant[c] + 255.0 * std::max(8.0, edges / 3);
        if (std::abs(inkGot[c] - inkWant[c]) > slack)
            return QStringLiteral("channel %1: ink %2, painter %3")
                .arg(c)
                .arg(inkGot[c])
                .arg(inkWant[c]);
    }
    return {};
}

} // namespace tovik
