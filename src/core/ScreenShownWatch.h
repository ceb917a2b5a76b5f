#pragma once
// When the screen shows what a window has just drawn. With a compositor a
// window's new pixels reach the screen only once the compositor has drawn
// its next frame, which may take anything from a moment to a refresh or two;
// a picture of the screen taken sooner would still show the old pixels.

#include <QRegion>

#include <functional>

namespace tovik {

class ScreenShownWatch {
public:
    virtual ~ScreenShownWatch() = default;

    // Calls `shown` once, when the screen has changed over the whole of
    // `area` (the window's device pixels) since the window's last flush, or
    // after `latestMs` when that could not be seen. Not at all once the
    // watch is gone.
    virtual void whenShown(const QRegion& area, int latestMs, std::function<void()> shown) = 0;
};

} // namespace tovik
