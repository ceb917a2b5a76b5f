#pragma once
// The application of the window that has the X input focus: the WM_CLASS of
// the focus window or of the nearest window above it that has one, and
// whether that window is this process's own (_NET_WM_PID).
//
// The window manager announces each focus change in _NET_ACTIVE_WINDOW on the
// root; the watch reads the focus then, on a connection of its own read from
// the Qt event loop, and answers from its last reading while the focus
// window stays the same. Nothing is asked per key.

#include "platform/FocusedAppWatch.h"
#include "platform/x11/XcbHandles.h"

#include <QObject>

class QSocketNotifier;

namespace tovik {

class X11FocusedAppWatch : public QObject, public FocusedAppWatch {
    Q_OBJECT
public:
    // An empty display name means $DISPLAY.
    explicit X11FocusedAppWatch(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11FocusedAppWatch() override;

    void start(Changed changed) override;

    // What has the focus now, read afresh: a few round trips.
    FocusedApp read();

private:
    void processEvents();
    void check();
    // The application of `window` (the input focus) or of its nearest
    // ancestor that names one.
    FocusedApp appOf(xcb_window_t window);

    XcbConnection m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    QSocketNotifier* m_notifier = nullptr;
    Changed m_changed;
    xcb_window_t m_focus = XCB_NONE; // the window the last answer is for
    FocusedApp m_last;
    bool m_told = false;
};

} // namespace tovik
