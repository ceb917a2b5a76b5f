// macOS: boards float above the menu bar level with a clear, shadowless
// NSWindow; the application runs as an accessory (no Dock icon). Uses the
// Objective-C runtime's C API so that this file stays plain C++.

#include "platform/NativeWindow.h"
#include "platform/DisplayLoss.h"

#include "BoardCollectionBehaviour.h"
#include "ObjcMessages.h"

#include "core/DirectDrawing.h"
#include "core/Monitor.h"
#include "platform/common/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

#include <CoreGraphics/CoreGraphics.h>

namespace tovik::native {
namespace {

using objc::send;

// Only Qt's Cocoa platform makes NSWindows and an NSApplication; under
// another one (offscreen, minimal) winId() is no NSView and AppKit is not ours.
bool onCocoa() { return QGuiApplication::platformName() == QLatin1String("cocoa"); }

id nsWindowOf(QWidget* window) {
    if (!onCocoa())
        return nullptr;
    auto view = reinterpret_cast<id>(window->winId()); // an NSView
    return view ? send(view, "window") : nullptr;
}

id sharedApplication() { return send(objc::classNamed("NSApplication"), "sharedApplication"); }

// The QScreen a monitor was read from: the one that gives the same name and
// corner, which two screens never share, else the one at that corner.
const QScreen* screenOf(const Monitor& monitor) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const Monitor read = monitorOf(screen);
        if (read.name == monitor.name && read.x == monitor.x && read.y == monitor.y)
            return screen;
    }
    return screenAtPhysical(QPoint(monitor.x, monitor.y));
}

} // namespace

Status checkDisplay() { return Status::ok(); }

void tuneToolkitForDisplay() {
    // Qt's raise() also activates the application, which would take the
    // keyboard from the presented app each time a board is brought up; the
    // windows the user types into ask for it (bringApplicationForward). A
    // user's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_MAC_SET_RAISE_PROCESS"))
        qputenv("QT_MAC_SET_RAISE_PROCESS", "0");
}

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
    send<void>(nsWindow, "setHidesOnDeactivate:", BOOL(NO));

    using Behaviour = unsigned long; // NSWindowCollectionBehavior
    const auto current = send<Behaviour>(nsWindow, "collectionBehavior");
    send<void>(nsWindow, "setCollectionBehavior:",
               static_cast<Behaviour>(collection::boardCollectionBehaviour(current)));

    // Qt puts a stay-on-top window at the modal panel level, under the menu
    // bar, the Dock and open menus. The overlay level is above all three, so
    // a click on a menu still gets its mark, and below the screen saver and
    // the lock screen, which must hide the boards. Set after the collection
    // behaviour: AppKit checks the two together when the level changes.
    const auto level = static_cast<long>(CGWindowLevelForKey(kCGOverlayWindowLevelKey));
    send<void>(nsWindow, "setLevel:", level);
}

// Boards paint their animations through Qt's own window surface.
std::unique_ptr<DirectDrawing> createDirectDrawing(QWidget*) { return nullptr; }

// The zoom waits its fixed frames for the window server to show a change.
std::unique_ptr<ScreenShownWatch> createScreenShownWatch(QWidget*) { return nullptr; }

Status clearNativeBackground(QWidget* window) {
    id nsWindow = nsWindowOf(window);
    if (!nsWindow)
        return Error{QStringLiteral("no native window")};
    id clear = send(objc::classNamed("NSColor"), "clearColor");
    send<void>(nsWindow, "setBackgroundColor:", clear);
    send<void>(nsWindow, "setOpaque:", BOOL(NO));
    send<void>(nsWindow, "setHasShadow:", BOOL(NO));
    return Status::ok();
}

// Keeps boards clear of the menu bar: the band above the screen's available
// area (24 points, about 37 beside a camera notch, none when the menu bar
// hides itself). The Dock is never at the top.
double boardResetOffsetPoints(const Monitor& monitor) {
    const QScreen* screen = screenOf(monitor);
    if (!screen)
        return 0.0;
    return std::max(0, screen->availableGeometry().top() - screen->geometry().top());
}

Status installEmptyApplicationMenu() {
    if (!onCocoa())
        return Status::ok(); // no menu bar of ours to fill
    id menu = send(send(objc::classNamed("NSMenu"), "alloc"), "init");
    if (!menu)
        return Error{QStringLiteral("the application menu could not be built")};
    id app = sharedApplication();
    send<void>(app, "setMainMenu:", menu);
    const bool installed = send(app, "mainMenu") == menu;
    send<void>(menu, "release"); // the application holds it now
    if (!installed)
        return Error{QStringLiteral("the application menu could not be installed")};
    return Status::ok();
}

void becomeAccessoryApplication() {
    if (!onCocoa())
        return;
    constexpr long kAccessory = 1; // NSApplicationActivationPolicyAccessory
    send<BOOL>(sharedApplication(), "setActivationPolicy:", kAccessory);
}

// With QT_MAC_SET_RAISE_PROCESS off, raising a window no longer activates the
// application; this does, whichever application was active.
void bringApplicationForward() {
    if (!onCocoa())
        return;
    send<void>(sharedApplication(), "activateIgnoringOtherApps:", BOOL(YES));
}

// setFocus() has asked for the application to be active (which AppKit grants
// a moment later) and for the window to be key; a board under another
// application's window needs nothing more.
void focusBoard(QWidget*) {}

// Keys go to the key window of the active application.
Status checkKeyboard(QWidget* window) {
    id nsWindow = nsWindowOf(window);
    if (!nsWindow)
        return Status::ok(); // not Cocoa: nothing to ask
    if (!send<BOOL>(sharedApplication(), "isActive"))
        return Error{QStringLiteral("another application is active")};
    if (!send<BOOL>(nsWindow, "isKeyWindow"))
        return Error{QStringLiteral("another window is the key window")};
    return Status::ok();
}

} // namespace tovik::native
