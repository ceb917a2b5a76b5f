#pragma once
// Physical pixels of the X11 root window (or the macOS desktop) versus Qt's
// device-independent coordinates, by the platform's rule for where each
// screen's pixels lie (core/DesktopSpace.h).

#include "core/Monitor.h"

#include <QPoint>
#include <QRect>

#include <vector>

class QScreen;

namespace tovik {

Monitor monitorOf(const QScreen* screen);
std::vector<Monitor> currentMonitors();

// The screen whose physical corner is the point, else the one whose physical
// rectangle holds it, else the primary one.
QScreen* screenAtPhysical(QPoint physical);
// The screen whose physical rectangle is the area, else the one holding it,
// else the one at its centre, else the primary one.
QScreen* screenShowingPhysical(const QRect& area);

QPoint physicalToLogical(QPoint physical);
QPoint logicalToPhysical(QPoint logical, const QScreen* screen);

} // namespace tovik
