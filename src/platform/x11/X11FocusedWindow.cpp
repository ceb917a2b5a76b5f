#include "platform/x11/X11FocusedWindow.h"

#include "platform/x11/XcbProperties.h"

#include <QGuiApplication>

namespace tovik {
namespace {

// Client windows lie a frame or two below the root; a focus deeper than this
// is a toolkit's own child window, whose top-level names the process.
constexpr int kMaxLevels = 8;

} // namespace

std::optional<qint64> windowProcess(xcb_connection_t* c, xcb_window_t window) {
    // Interned once per connection's lifetime would be cheaper; a focus
    // question comes once per focus change.
    const xcb_atom_t pidAtom = internAtom(c, "_NET_WM_PID", true);
    if (pidAtom == XCB_ATOM_NONE)
        return std::nullopt;
    for (int level = 0; level < kMaxLevels && window != XCB_NONE; ++level) {
        if (const std::optional<qint64> pid = processOf(c, window, pidAtom))
            return pid;
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
            break;
        window = tree->parent;
    }
    return std::nullopt;
}

std::optional<qint64> focusedWindowProcess() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return std::nullopt;
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return std::nullopt;
    return windowProcess(c, focus->focus);
}

} // namespace tovik
