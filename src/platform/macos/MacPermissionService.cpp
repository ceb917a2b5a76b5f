// macOS: the privacy permissions, asked of the system's C APIs.
// Accessibility through the accessibility client API. Input Monitoring is
// checked with Quartz's listen-event check, the one the input hook waits on,
// so that the settings and the hook never disagree, and asked for through
// IOKit's HID access request. Screen Recording through Quartz's
// screen-capture check and request.

#include "platform/PermissionService.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <ApplicationServices/ApplicationServices.h>
#include <IOKit/hidsystem/IOHIDLib.h>

namespace tovik::native {
namespace {

bool accessibilityTrusted(bool prompt) {
    const void* keys[] = {kAXTrustedCheckOptionPrompt};
    const void* values[] = {prompt ? kCFBooleanTrue : kCFBooleanFalse};
    CFDictionaryRef options =
        CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    const bool trusted = AXIsProcessTrustedWithOptions(options);
    CFRelease(options);
    return trusted;
}

void openPrivacyPane(const char* pane) {
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") +
             QLatin1String(pane)));
}

class MacPermissionService final : public PermissionService {
public:
    bool accessibilityGranted() override { return accessibilityTrusted(false); }
    void requestAccessibility() override {
        (void)accessibilityTrusted(true); // shows the system's prompt when not trusted
    }
    bool inputMonitoringGranted() override { return CGPreflightListenEventAccess(); }
    void requestInputMonitoring() override {
        // The system asks only once; after a refusal the user grants it in
        // the Input Monitoring pane, so that pane is opened.
        if (!IOHIDRequestAccess(kIOHIDRequestTypeListenEvent))
            openPrivacyPane("Privacy_ListenEvent");
    }
    bool screenRecordingGranted() override { return CGPreflightScreenCaptureAccess(); }
    void requestScreenRecording() override {
        // The same: one prompt, then only the Screen Recording pane.
        if (!CGRequestScreenCaptureAccess())
            openPrivacyPane("Privacy_ScreenCapture");
    }
};

} // namespace

std::unique_ptr<PermissionService> createPermissionService() {
    return std::make_unique<MacPermissionService>();
}

} // namespace tovik::native
