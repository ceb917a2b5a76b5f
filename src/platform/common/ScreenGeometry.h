#pragma once
// Physical pixels of the X11 root window (or the macOS desktop) versus Qt's
// device-independent coordinates. Qt keeps each screen's top-left corner in
// native pixels and scales sizes and offsets within the screen.

#include "core/Monitor.h"

#include <QPoint>
#include <QSize>

#include <vector>

class QScreen;

namespace tovik {

Monitor monitorOf(const QScreen* screen);
std::vector<Monitor> currentMonitors();

// The screen whose physical rectangle holds the point, else the primary one.
QScreen* screenAtPhysical(QPoint physical);

QPoint physicalToLogical(QPoint physical);
QPoint logicalToPhysical(QPoint logical, const QScreen* screen);

} // namespace tovik
