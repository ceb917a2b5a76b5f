// X11: a board bypasses the window manager, so it takes the input focus
// itself. Keys reach it when the focus is on it and no other client holds an
// active grab of the keyboard (a menu, a screen locker, a drag); X has no
// request that names the grabbing client, but a grab of one's own that is
// refused says that one exists.

#include "platform/NativeWindow.h"

#include "ToolkitConnection.h"
#include "XcbHandles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace tovik::native {
namespace {

QString windowId(xcb_window_t window) {
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

} // namespace

void focusBoard(QWidget* window) {
    xcb_connection_t* c = toolkitConnection();
    if (!c)
        return;
    // Qt's request carries the time of the last event it read, older than a
    // focus change that another client made since; the server ignores it.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(c);
}

Status checkKeyboard(QWidget* window) {
    xcb_connection_t* c = toolkitConnection();
    if (!c)
        return Status::ok(); // no X display of Qt's: nothing to ask
    const auto own = xcb_window_t(window->winId());
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus)
        return Error{QStringLiteral("the X server did not say which window has the focus")};
    if (focus->focus != own)
        return Error{QStringLiteral("window %1 has the focus").arg(windowId(focus->focus))};

    // An open menu of Tovik's own holds the keyboard on this connection; the
    // grab below would end it.
    if (QApplication::activePopupWidget())
        return Status::ok();
    XcbReply<xcb_grab_keyboard_reply_t> grab(xcb_grab_keyboard_reply(
        c,
        xcb_grab_keyboard(c, 1, own, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!grab)
        return Error{QStringLiteral("the X server did not answer a keyboard grab")};
    switch (grab->status) {
    case XCB_GRAB_STATUS_SUCCESS:
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        xcb_flush(c);
        return Status::ok();
    case XCB_GRAB_STATUS_ALREADY_GRABBED:
        return Error{QStringLiteral("another program holds the keyboard")};
    case XCB_GRAB_STATUS_FROZEN:
        return Error{QStringLiteral("another program has frozen the keyboard")};
    case XCB_GRAB_STATUS_NOT_VIEWABLE:
        return Error{QStringLiteral("the window is not viewable")};
    default:
        return Error{QStringLiteral("keyboard grab refused (status %1)").arg(grab->status)};
    }
}

} // namespace tovik::native
