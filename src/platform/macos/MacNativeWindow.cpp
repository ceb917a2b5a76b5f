// macOS: boards float above the menu bar level with a clear, shadowless
// NSWindow; the application runs as an accessory (no Dock icon). Uses the
// Objective-C runtime's C API so that this file stays plain C++.

#include "platform/NativeWindow.h"
#include "platform/DisplayLoss.h"

#include "BoardCollectionBehaviour.h"

#include <QWidget>

#include <cstdlib>

#include <CoreGraphics/CoreGraphics.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace tovik::native {
namespace {

id send(id target, const char* selector) {
    return reinterpret_cast<id (*)(id, SEL)>(objc_msgSend)(target, sel_registerName(selector));
}

void sendBool(id target, const char* selector, BOOL value) {
    reinterpret_cast<void (*)(id, SEL, BOOL)>(objc_msgSend)(target, sel_registerName(selector),
                                                            value);
}

id nsWindowOf(QWidget* window) {
    auto view = reinterpret_cast<id>(window->winId()); // an NSView
    return view ? send(view, "window") : nullptr;
}

id sharedApplication() {
    return send(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication");
}

} // namespace

Status checkDisplay() { return Status::ok(); }

void tuneToolkitForDisplay() {}

// The window server owns the backing store's memory.
bool releaseClearBackingStore(QWidget*) { return false; }

bool releaseClearPages(const unsigned char*, std::ptrdiff_t) { return false; }

bool releaseBackingStore(QWidget*) { return false; }

// The window server does not go away under a running application.
void endProcessOnDisplayLoss() {}
void endForLostDisplay() { std::exit(1); }

void prepareBoardWindow(QWidget* window) {
    window->setWindowFlag(Qt::Tool, true); // not in the application switcher
    // Qt makes a tool window an NSPanel that AppKit hides whenever the
    // application is inactive, which an accessory nearly always is. Read when
    // the native window is made, so it comes before that.
    window->setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    // Qt turns the shadow back on each time it applies the flags, unless told
    // not to; a shadow would outline every stroke and click mark.
    window->setWindowFlag(Qt::NoDropShadowWindowHint, true);
}

void keepBoardAboveEverything(QWidget* window) {
    id nsWindow = nsWindowOf(window);
    if (!nsWindow)
        return;
    sendBool(nsWindow, "setHidesOnDeactivate:", NO);

    using Behaviour = unsigned long; // NSWindowCollectionBehavior
    const auto current = reinterpret_cast<Behaviour (*)(id, SEL)>(objc_msgSend)(
        nsWindow, sel_registerName("collectionBehavior"));
    reinterpret_cast<void (*)(id, SEL, Behaviour)>(objc_msgSend)(
        nsWindow, sel_registerName("setCollectionBehavior:"),
        static_cast<Behaviour>(collection::boardCollectionBehaviour(current)));

    // Qt puts a stay-on-top window at the modal panel level, under the menu
    // bar, the Dock and open menus. The overlay level is above all three, so
    // a click on a menu still gets its mark, and below the screen saver and
    // the lock screen, which must hide the boards. Set after the collection
    // behaviour: AppKit checks the two together when the level changes.
    reinterpret_cast<void (*)(id, SEL, long)>(objc_msgSend)(
        nsWindow, sel_registerName("setLevel:"),
        static_cast<long>(CGWindowLevelForKey(kCGOverlayWindowLevelKey)));
}

Status clearNativeBackground(QWidget* window) {
    id nsWindow = nsWindowOf(window);
    if (!nsWindow)
        return Error{QStringLiteral("no native window")};
    id clear = send(reinterpret_cast<id>(objc_getClass("NSColor")), "clearColor");
    reinterpret_cast<void (*)(id, SEL, id)>(objc_msgSend)(
        nsWindow, sel_registerName("setBackgroundColor:"), clear);
    sendBool(nsWindow, "setOpaque:", NO);
    sendBool(nsWindow, "setHasShadow:", NO);
    return Status::ok();
}

// Keeps boards clear of the menu bar.
double boardResetOffsetPoints() { return 22.0; }

Status installEmptyApplicationMenu() {
    id menu = send(send(reinterpret_cast<id>(objc_getClass("NSMenu")), "alloc"), "init");
    if (!menu)
        return Error{QStringLiteral("the application menu could not be built")};
    id app = sharedApplication();
    reinterpret_cast<void (*)(id, SEL, id)>(objc_msgSend)(app, sel_registerName("setMainMenu:"),
                                                          menu);
    const bool installed = send(app, "mainMenu") == menu;
    send(menu, "release"); // the application holds it now
    if (!installed)
        return Error{QStringLiteral("the application menu could not be installed")};
    return Status::ok();
}

void becomeAccessoryApplication() {
    id app = sharedApplication();
    constexpr long kAccessory = 1; // NSApplicationActivationPolicyAccessory
    reinterpret_cast<void (*)(id, SEL, long)>(objc_msgSend)(
        app, sel_registerName("setActivationPolicy:"), kAccessory);
}

} // namespace tovik::native
