// macOS: the privacy permissions the input hook needs, asked of the system's
// C APIs. Accessibility through the accessibility client API, Input
// Monitoring through IOKit's HID access check.

#include "platform/Services.h"

#include "host/HostBus.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <ApplicationServices/ApplicationServices.h>
#include <IOKit/hidsystem/IOHIDLib.h>

#include <functional>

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

void registerSimple(HostBus& bus, const char* name, std::function<Json()> answer) {
    bus.registerCommand(QString::fromLatin1(name), {},
                        [answer = std::move(answer)](const Json&, CommandReply reply) {
                            reply(answer());
                        });
}

} // namespace

void registerPlatformCommands(HostBus& bus) {
    registerSimple(bus, "check_accessibility_permission",
                   [] { return Json(accessibilityTrusted(false)); });
    registerSimple(bus, "request_accessibility_permission", [] {
        (void)accessibilityTrusted(true); // shows the system's prompt when not trusted
        return Json(nullptr);
    });
    registerSimple(bus, "check_input_monitoring_permission", [] {
        return Json(IOHIDCheckAccess(kIOHIDRequestTypeListenEvent) == kIOHIDAccessTypeGranted);
    });
    registerSimple(bus, "request_input_monitoring_permission", [] {
        // The system asks only once; after a refusal the user grants it in
        // the Input Monitoring pane, so that pane is opened.
        if (!IOHIDRequestAccess(kIOHIDRequestTypeListenEvent))
            QDesktopServices::openUrl(QUrl(QStringLiteral(
                "x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent")));
        return Json(nullptr);
    });
}

} // namespace tovik::native
