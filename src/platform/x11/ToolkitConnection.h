#pragma once
// Qt's own connection to the X server. Requests sent on it stay in order
// with what Qt sends for its windows (maps, flag changes, flushed frames).

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace tovik {

// Null without an X11 application or once the connection has broken.
inline xcb_connection_t* toolkitConnection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

} // namespace tovik
