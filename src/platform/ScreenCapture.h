#pragma once
// The pixels the user sees on the desktop, as the display shows them now:
// every window, the application's own translucent boards included.

#include "core/Result.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace tovik {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // `area` in physical pixels of the desktop (the X11 root window, the
    // macOS desktop); the picture has that many pixels, opaque.
    virtual Result<QImage> grab(const QRect& area) = 0;
};

namespace native {
std::unique_ptr<ScreenCapture> createScreenCapture();
} // namespace native

} // namespace tovik
