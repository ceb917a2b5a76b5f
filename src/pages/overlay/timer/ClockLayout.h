#pragma once
// Where the break timer's texts go on a board and how large they are: the
// clock as large as the monitor allows, to be read from the back of a room,
// and the time of day small beneath it.

#include <QFont>
#include <QRectF>
#include <QSizeF>

namespace tovik {

struct ClockLayout {
    QFont clockFont;
    QRectF clockRect;
    QFont timeOfDayFont;
    QRectF timeOfDayRect;
};

// The widest text the clock shows.
inline constexpr char kWidestClockText[] = "88:88";

// The application's font, bold: plain digits, each as wide as the others.
QFont clockBaseFont();

// For an area of `area` (page pixels), with the family and weight of `base`.
ClockLayout layoutClock(QSizeF area, const QFont& base);

} // namespace tovik
