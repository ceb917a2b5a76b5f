// macOS: the privacy permissions the input hook needs, asked of the system's
// C APIs. Accessibility through the accessibility client API, Input
// Monitoring through IOKit's HID access check.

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

class MacPermissionService final : public PermissionService {
public:
    bool accessibilityGranted() override { return accessibilityTrusted(false); }
    void requestAccessibility() override {
        (void)accessibilityTrusted(true); // shows the system's prompt when not trusted
    }
    bool inputMonitoringGranted() override {
        return IOHIDCheckAccess(kIOHIDRequestTypeListenEvent) == kIOHIDAccessTypeGranted;
    }
    void requestInputMonitoring() override {
        // The system asks only once; after a refusal the user grants it in
        // the Input Monitoring pane, so that pane is opened.
        if (!IOHIDRequestAccess(kIOHIDRequestTypeListenEvent))
            QDesktopServices::openUrl(QUrl(QStringLiteral(
                "x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent")));
    }
};

} // namespace

std::unique_ptr<PermissionService> createPermissionService() {
    return std::make_unique<MacPermissionService>();
}

} // namespace tovik::native
