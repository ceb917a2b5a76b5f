#include "ClockLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>

namespace tovik {
namespace {

// Of the area: the clock's letters at most this tall, its widest text at
// most this wide.
constexpr double kClockHeightShare = 0.32;
constexpr double kClockWidthShare = 0.8;
// The time of day against the clock, and never smaller than this.
constexpr double kTimeOfDayShare = 1.0 / 6;
constexpr int kMinTimeOfDayPx = 14;
constexpr int kMinClockPx = 24;
// Measured once at this size; text width grows with the size.
constexpr int kReferencePx = 100;

QFont sized(const QFont& base, int pixelSize) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont clockBaseFont() {
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::Bold);
    return font;
}

ClockLayout layoutClock(QSizeF area, const QFont& base) {
    const double widestAtReference =
        QFontMetricsF(sized(base, kReferencePx)).horizontalAdvance(QLatin1String(kWidestClockText));
    const double byWidth = area.width() * kClockWidthShare * kReferencePx /
                           std::max(1.0, widestAtReference);
    const double byHeight = area.height() * kClockHeightShare;
    const int clockPx = std::max(kMinClockPx, int(std::min(byWidth, byHeight)));
    const int timeOfDayPx = std::max(kMinTimeOfDayPx, int(clockPx * kTimeOfDayShare));

    ClockLayout layout;
    layout.clockFont = sized(base, clockPx);
    layout.timeOfDayFont = sized(base, timeOfDayPx);
    const QFontMetricsF clock(layout.clockFont);
    const QFontMetricsF timeOfDay(layout.timeOfDayFont);
    const double clockHeight = clock.height();
    const double gap = timeOfDay.height() * 0.5;
    const double total = clockHeight + gap + timeOfDay.height();
    const double top = (area.height() - total) / 2;
    layout.clockRect = QRectF(0, top, area.width(), clockHeight);
    layout.timeOfDayRect = QRectF(0, top + clockHeight + gap, area.width(), timeOfDay.height());
    return layout;
}

} // namespace tovik
