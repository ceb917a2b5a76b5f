#pragma once
// The screen through Qt's own grab of the desktop (on macOS, the system's
// display image, for which the user grants screen recording).

#include "platform/ScreenCapture.h"

namespace tovik {

class QtScreenCapture : public ScreenCapture {
public:
    Result<QImage> grab(const QRect& area) override;
};

} // namespace tovik
