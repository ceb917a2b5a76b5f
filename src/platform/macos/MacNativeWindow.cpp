// macOS: boards float above the menu bar level with a clear, shadowless
// NSWindow; the application runs as an accessory (no Dock icon). Uses the
// Objective-C runtime's C API so that this file stays plain C++.

#include "platform/NativeWindow.h"
#include "platform/DisplayLoss.h"

#include <QWidget>

#include <cstdlib>

#include <objc/message.h>
#include <objc/runtime.h>

namespace tovik::native {
namespace {

id send(id target, const char* selector) {
    return reinterpret_cast<id (*)(id, SEL)>(objc_msgSend)(target, sel_registerName(selector));
}

id nsWindowOf(QWidget* window) {
    auto view = reinterpret_cast<id>(window->winId()); // an NSView
    return view ? send(view, "window") : nullptr;
}

} // namespace

Status checkDisplay() { return Status::ok(); }

void tuneToolkitForDisplay() {}

// The window server owns the backing store's memory.
bool releaseClearBackingStore(QWidget*) { return false; }

bool releaseClearPages(const unsigned char*, std::ptrdiff_t) { return false; }

// The window server does not go away under a running application.
void endProcessOnDisplayLoss() {}
void endForLostDisplay() { std::exit(1); }

void prepareBoardWindow(QWidget* window) {
    window->setWindowFlag(Qt::Tool, true); // not in the application switcher
}

Status clearNativeBackground(QWidget* window) {
    id nsWindow = nsWindowOf(window);
    if (!nsWindow)
        return Error{QStringLiteral("no native window")};
    id clear = send(reinterpret_cast<id>(objc_getClass("NSColor")), "clearColor");
    reinterpret_cast<void (*)(id, SEL, id)>(objc_msgSend)(
        nsWindow, sel_registerName("setBackgroundColor:"), clear);
    reinterpret_cast<void (*)(id, SEL, BOOL)>(objc_msgSend)(nsWindow, sel_registerName("setOpaque:"),
                                                            NO);
    reinterpret_cast<void (*)(id, SEL, BOOL)>(objc_msgSend)(
        nsWindow, sel_registerName("setHasShadow:"), NO);
    return Status::ok();
}

// Keeps boards clear of the menu bar.
double boardResetOffsetPoints() { return 22.0; }

void becomeAccessoryApplication() {
    id app = send(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication");
    constexpr long kAccessory = 1; // NSApplicationActivationPolicyAccessory
    reinterpret_cast<void (*)(id, SEL, long)>(objc_msgSend)(
        app, sel_registerName("setActivationPolicy:"), kAccessory);
}

} // namespace tovik::native
