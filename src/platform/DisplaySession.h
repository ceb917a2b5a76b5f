#pragma once
// Whether the desktop session is a Wayland one, which this program joins only
// through XWayland: the boards show, but input of native Wayland windows is
// not seen and key grabs fire only while an X11 window has the focus.

#include <QByteArray>

#include <functional>

namespace tovik {

// A Wayland session names itself in XDG_SESSION_TYPE ("wayland") or leaves
// the compositor's socket in WAYLAND_DISPLAY. Portable, so that it can be
// checked with any environment.
inline bool waylandFromEnvironment(const std::function<QByteArray(const char*)>& getenv) {
    return getenv("XDG_SESSION_TYPE") == "wayland" || !getenv("WAYLAND_DISPLAY").isEmpty();
}

namespace native {

// True when this copy runs on XWayland in a Wayland session.
bool waylandSession();

} // namespace native
} // namespace tovik
