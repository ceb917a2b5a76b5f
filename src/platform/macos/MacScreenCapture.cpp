// Qt reads the macOS desktop through the system's display image. Without the
// Screen Recording permission that image holds the desktop picture and no
// window, so no grab is made until the user grants it.

#include "platform/ScreenCapture.h"

#include "platform/common/QtScreenCapture.h"

#include <CoreGraphics/CoreGraphics.h>

namespace tovik {
namespace {

class MacScreenCapture final : public ScreenCapture {
public:
    Result<QImage> grab(const QRect& area) override {
        if (!CGPreflightScreenCaptureAccess()) {
            (void)CGRequestScreenCaptureAccess(); // the system's prompt, the first time only
            return Error{QStringLiteral("Screen Recording permission is not granted")};
        }
        return m_qt.grab(area);
    }

private:
    QtScreenCapture m_qt;
};

} // namespace

std::unique_ptr<ScreenCapture> native::createScreenCapture() {
    return std::make_unique<MacScreenCapture>();
}

} // namespace tovik
