#pragma once
// The process whose window has the keyboard: the X input focus, or the
// nearest window above it, that names its process (_NET_WM_PID).

#include <QtGlobal>

#include <xcb/xcb.h>

#include <optional>

namespace tovik {

// Empty when no window has the focus, none of them names a process, or
// there is no display. A few round trips to the X server on Qt's connection.
std::optional<qint64> focusedWindowProcess();

// The process of `window` or of the nearest window above it that names one.
std::optional<qint64> windowProcess(xcb_connection_t* c, xcb_window_t window);

} // namespace tovik
