// X11: boards bypass the window manager (override-redirect). A window manager
// frames every managed window and the frame would catch the clicks that a
// click-through board must let pass; unmanaged windows are also never listed
// in a taskbar, pager or switcher.

#include "platform/NativeWindow.h"

#include "XcbHandles.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdint>

namespace tovik::native {

Status checkDisplay() {
    XcbConnection connection;
    if (!connection.isOk()) {
        const QByteArray name = qgetenv("DISPLAY");
        return Error{name.isEmpty() ? QStringLiteral("failed to open display: DISPLAY is not set")
                                    : QStringLiteral("failed to open display %1")
                                          .arg(QString::fromLocal8Bit(name))};
    }
    return Status::ok();
}

void tuneToolkitForDisplay() {
    // Qt's shared-memory backing store waits for an X round trip before it
    // paints where it flushed last, which an animation does every frame. The
    // overlay's frames are small, so sending their pixels over the socket is
    // cheaper. A user's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void prepareBoardWindow(QWidget* window) {
    window->setWindowFlag(Qt::X11BypassWindowManagerHint, true);
}

// Stacking is fixed at creation: an unmanaged window keeps it, on every desktop.
void keepBoardAboveEverything(QWidget*) {}

Status clearNativeBackground(QWidget* window) {
    if (!window->windowHandle())
        return Error{QStringLiteral("no native window")};
    // The ARGB visual was chosen when the window was created; X11 windows have
    // no shadow of their own. The server fills the window with its background
    // wherever it has not drawn yet (a board's first frame is the server's,
    // ClearFirstFrame): the clear pixel, rather than whatever lay there.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection()) {
        const std::uint32_t clear = 0;
        xcb_change_window_attributes(x11->connection(), xcb_window_t(window->winId()),
                                     XCB_CW_BACK_PIXEL, &clear);
    }
    return Status::ok();
}

double boardResetOffsetPoints(const Monitor&) { return 0.0; }

// X11 applications have no application menu.
Status installEmptyApplicationMenu() { return Status::ok(); }

void becomeAccessoryApplication() {
    // Nothing to do: X11 has no Dock, and boards stay out of task lists by themselves.
}

// The window manager gives the focus to the window that asks for it.
void bringApplicationForward() {}

} // namespace tovik::native
