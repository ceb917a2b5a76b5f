#include "FrameInterval.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tovik {

int frameIntervalMs(const QWidget* widget) {
    const QScreen* s = widget ? widget->screen() : nullptr;
    const double hz = s && s->refreshRate() > 0 ? s->refreshRate() : 60.0;
    return std::max(1, int(std::lround(1000.0 / hz)));
}

} // namespace tovik
