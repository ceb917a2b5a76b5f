// Qt reads the macOS desktop through the system's display image; the first
// grab asks the user for screen recording, and a refusal gives the desktop
// picture without windows.

#include "platform/ScreenCapture.h"

#include "platform/common/QtScreenCapture.h"

namespace tovik {

std::unique_ptr<ScreenCapture> native::createScreenCapture() {
    return std::make_unique<QtScreenCapture>();
}

} // namespace tovik
