// What finding the focused application costs on X11: the time of one
// reading of X11FocusedAppWatch (the input focus, then WM_CLASS and
// _NET_WM_PID up the tree), which the host makes once per focus change; the
// keys themselves cost nothing more (the guard's answer is one atomic load).
// Needs $DISPLAY. Prints figures; asserts nothing.

#include "platform/x11/X11FocusedAppWatch.h"
#include "platform/x11/XcbHandles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tovik;

namespace {

// A window of a known class, nested as a toolkit's focus child would be,
// that takes the input focus.
xcb_window_t focusedChild(xcb_connection_t* c, int depth) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t parent = screen->root;
    xcb_window_t top = XCB_NONE;
    for (int level = 0; level <= depth; ++level) {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        if (level == 0) {
            top = window;
            static const char kClass[] = "bench-app\0Bench-app";
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                                XCB_ATOM_STRING, 8, sizeof kClass, kClass);
        }
        xcb_map_window(c, window);
        parent = window;
    }
    (void)top;
    xcb_flush(c);
    XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c),
                                                                    nullptr));
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, parent, XCB_CURRENT_TIME);
    XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c),
                                                                    nullptr));
    return parent;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    XcbConnection fixture;
    if (!fixture.isOk()) {
        out << "no display\n";
        return 1;
    }
    constexpr int kReadings = 2000;
    for (int depth : {0, 2}) {
        focusedChild(fixture.get(), depth);
        X11FocusedAppWatch watch;
        if (watch.read().window.name() != QLatin1String("Bench-app")) {
            out << "the focused window was not found\n";
            return 1;
        }
        std::vector<qint64> ns;
        ns.reserve(kReadings);
        QElapsedTimer timer;
        for (int i = 0; i < kReadings; ++i) {
            timer.start();
            (void)watch.read();
            ns.push_back(timer.nsecsElapsed());
        }
        std::sort(ns.begin(), ns.end());
        out << QStringLiteral("focus %1 level(s) below the class: reading p50 %2 us, p99 %3 us "
                              "(%4 readings)\n")
                   .arg(depth)
                   .arg(ns[ns.size() / 2] / 1000.0, 0, 'f', 1)
                   .arg(ns[ns.size() * 99 / 100] / 1000.0, 0, 'f', 1)
                   .arg(kReadings);
    }
    return 0;
}
