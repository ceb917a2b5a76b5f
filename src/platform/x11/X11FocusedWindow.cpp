#include "platform/x11/X11FocusedWindow.h"

#include "platform/x11/XcbHandles.h"

#include <QGuiApplication>

#include <cstring>

namespace tovik {
namespace {

// Client windows lie a frame or two below the root; a focus deeper than this
// is a toolkit's own child window, whose top-level names the process.
constexpr int kMaxLevels = 8;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::optional<qint64> processOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return qint64(*static_cast<const quint32*>(xcb_get_property_value(reply.get())));
}

} // namespace

std::optional<qint64> windowProcess(xcb_connection_t* c, xcb_window_t window) {
    // Interned once per connection's lifetime would be cheaper; a focus
    // question comes once per focus change.
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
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
