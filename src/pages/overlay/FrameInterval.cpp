#include "FrameInterval.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tovik {

int frameIntervalMs(const QWidget* widget) {
    return frameIntervalMs(widget ? widget->screen() : nullptr);
}

int frameIntervalMs(const QScreen* screen) {
    const double hz = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60.0;
    return std::max(1, int(std::lround(1000.0 / hz)));
}

} // namespace tovik
