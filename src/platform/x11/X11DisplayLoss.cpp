#include "X11DisplayLoss.h"

#include "platform/DisplayLoss.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// Left alone, a broken X connection ends the process from several places at
// once: Qt's main thread calls exit(1) when its event reader finds the
// connection broken, and before that may print warnings about requests that
// failed; Xlib's I/O error handler (Qt's, which calls Xlib's) prints and
// calls exit(1) on whichever thread used the display, the input hook's
// included. Exit handlers running on two threads at once corrupt the heap.
// Here every path leads to one end on the main thread.

namespace tovik {
namespace {

std::mutex g_hookDisplaysMutex;
std::vector<Display*> g_hookDisplays;
QtMessageHandler g_nextMessageHandler = nullptr;

bool isHookDisplay(Display* display) {
    const std::lock_guard lock(g_hookDisplaysMutex);
    return std::find(g_hookDisplays.begin(), g_hookDisplays.end(), display) !=
           g_hookDisplays.end();
}

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool toolkitConnectionBroken() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection());
}

int onIOError(Display* display) {
    // The hook learns of its loss through its exit handler and ends by itself.
    if (isHookDisplay(display))
        return 0;
    native::endForLostDisplay();
}

void onHookDisplayLost(Display*, void* lost) {
    static_cast<std::atomic<bool>*>(lost)->store(true);
}

// Warnings after the connection broke are its echo (keymaps that cannot be
// read, the toolkit's own farewell before its exit): the one line stands for
// them all.
void screenMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && toolkitConnectionBroken()) {
        if (onMainThread())
            native::endForLostDisplay();
        return;
    }
    if (g_nextMessageHandler)
        g_nextMessageHandler(type, context, message);
}

void installIOErrorHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { XSetIOErrorHandler(onIOError); });
}

} // namespace

void watchHookDisplay(Display* display, std::atomic<bool>& lost) {
    installIOErrorHandler();
    XSetIOErrorExitHandler(display, onHookDisplayLost, &lost);
    const std::lock_guard lock(g_hookDisplaysMutex);
    g_hookDisplays.push_back(display);
}

void forgetHookDisplay(Display* display) {
    const std::lock_guard lock(g_hookDisplaysMutex);
    g_hookDisplays.erase(std::remove(g_hookDisplays.begin(), g_hookDisplays.end(), display),
                         g_hookDisplays.end());
}

namespace native {

void endProcessOnDisplayLoss() {
    installIOErrorHandler();
    static std::once_flag installed;
    std::call_once(installed, [] { g_nextMessageHandler = qInstallMessageHandler(screenMessage); });
}

void endForLostDisplay() {
    if (!onMainThread()) {
        for (;;)
            ::pause(); // the main thread ends the process
    }
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (!ending.test_and_set()) {
        static const char line[] =
            "Error running application: the connection to the display was lost\n";
        (void)!::write(STDERR_FILENO, line, sizeof line - 1);
        std::exit(1);
    }
    // An exit handler met the broken display again: the end is under way.
    std::_Exit(1);
}

} // namespace native
} // namespace tovik
