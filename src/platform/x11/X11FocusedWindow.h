#pragma once
// The process whose window has the keyboard: the X input focus, or the
// nearest window above it, that names its process (_NET_WM_PID).

#include <QtGlobal>

#include <optional>

namespace tovik {

// Empty when no window has the focus, none of them names a process, or
// there is no display. A few round trips to the X server on Qt's connection.
std::optional<qint64> focusedWindowProcess();

} // namespace tovik
