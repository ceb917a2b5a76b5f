#include "platform/x11/X11FocusedAppWatch.h"

#include "platform/x11/XcbProperties.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstring>

namespace tovik {
namespace {

// As X11FocusedWindow: a client window lies a frame or two below the root; a
// focus deeper than this is a toolkit's child window under its top-level.
constexpr int kMaxLevels = 8;
// WM_CLASS is two short names; a longer value is read in part.
constexpr uint32_t kClassWords = 128;

// "instance\0class\0", either part possibly missing.
std::optional<WindowClass> classOf(xcb_connection_t* c, xcb_window_t window) {
    const auto reply = windowProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kClassWords);
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    const char* end = value + length;
    const char* split = static_cast<const char*>(std::memchr(value, '\0', size_t(length)));
    WindowClass named;
    named.instance = QString::fromLatin1(value, split ? split - value : length);
    if (split && split + 1 < end) {
        const char* second = split + 1;
        const char* stop = static_cast<const char*>(std::memchr(second, '\0', size_t(end - second)));
        named.className = QString::fromLatin1(second, (stop ? stop : end) - second);
    }
    return named;
}

} // namespace

X11FocusedAppWatch::X11FocusedAppWatch(const QByteArray& displayName, QObject* parent)
    : QObject(parent), m_connection(displayName.isEmpty() ? nullptr : displayName.constData()) {
    if (!m_connection.isOk())
        return;
    xcb_connection_t* c = m_connection.get();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < m_connection.screenNumber() && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    m_root = screens.data->root;
    m_activeWindow = internAtom(c, "_NET_ACTIVE_WINDOW", false);
    m_pid = internAtom(c, "_NET_WM_PID", false);
}

X11FocusedAppWatch::~X11FocusedAppWatch() = default;

void X11FocusedAppWatch::start(Changed changed) {
    if (m_root == XCB_NONE)
        return;
    m_changed = std::move(changed);
    xcb_connection_t* c = m_connection.get();
    // This connection's own interest in the root: Qt's is its own.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11FocusedAppWatch::processEvents);
    // The first answer once the host's start has run its course.
    QTimer::singleShot(0, this, [this] {
        check();
        processEvents();
    });
}

// A reading's round trips may take events off the socket into xcb's queue,
// where the notifier does not see them: the queue is read again after each.
void X11FocusedAppWatch::processEvents() {
    xcb_connection_t* c = m_connection.get();
    for (bool moved = true; moved;) {
        moved = false;
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            moved = moved || (change->window == m_root && change->atom == m_activeWindow);
        }
        if (xcb_connection_has_error(c)) {
            // The display is gone; the host ends on its own connection's loss.
            m_notifier->setEnabled(false);
            return;
        }
        if (moved)
            check();
    }
}

void X11FocusedAppWatch::check() {
    xcb_connection_t* c = m_connection.get();
    if (!m_connection.isOk())
        return;
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const xcb_window_t window = focus ? focus->focus : XCB_NONE;
    // The same window as last time has the same application.
    if (m_told && window == m_focus && window != XCB_INPUT_FOCUS_POINTER_ROOT)
        return;
    m_focus = window;
    const FocusedApp now = appOf(window);
    if (m_told && now == m_last)
        return;
    m_last = now;
    m_told = true;
    if (m_changed)
        m_changed(now);
}

FocusedApp X11FocusedAppWatch::read() {
    xcb_connection_t* c = m_connection.get();
    if (!m_connection.isOk())
        return {};
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return appOf(focus ? focus->focus : XCB_NONE);
}

FocusedApp X11FocusedAppWatch::appOf(xcb_window_t window) {
    xcb_connection_t* c = m_connection.get();
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || window == m_root) {
        // The keyboard follows the pointer: the window manager's active window tells.
        const auto active = windowProperty(c, m_root, m_activeWindow, XCB_ATOM_WINDOW, 1);
        if (!active || active->format != 32 || xcb_get_property_value_length(active.get()) != 4)
            return {};
        window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    }
    for (int level = 0; level < kMaxLevels && window != XCB_NONE && window != m_root; ++level) {
        if (const std::optional<WindowClass> named = classOf(c, window)) {
            const std::optional<qint64> pid = processOf(c, window, m_pid);
            return FocusedApp{*named, pid && *pid == QCoreApplication::applicationPid()};
        }
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            break;
        window = tree->parent;
    }
    return {};
}

} // namespace tovik
