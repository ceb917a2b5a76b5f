#include "QtHostWindow.h"

#include "ClearFirstFrame.h"
#include "HiddenBackingStoreRelease.h"
#include "IdleBackingStoreRelease.h"
#include "ScreenGeometry.h"

#include "core/DirectDrawing.h"
#include "core/ScreenShownWatch.h"
#include "core/Page.h"
#include "platform/NativeWindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace tovik {

QtHostWindow::QtHostWindow(const WindowAttributes& attributes)
    : m_label(attributes.label), m_board(attributes.kind == WindowAttributes::Kind::Board),
      m_transparent(attributes.transparent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(attributes.title);
    if (m_board) {
        native::prepareBoardWindow(this);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    if (attributes.transparent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        new IdleBackingStoreRelease(this);
    } else {
        // Boards are hidden only for a moment (a hide and show that resets
        // their focus); the settings window stays hidden in the tray.
        new HiddenBackingStoreRelease(this);
    }
    setWindowFlag(Qt::FramelessWindowHint, !attributes.decorations);
    setWindowFlag(Qt::WindowStaysOnTopHint, attributes.alwaysOnTop);
    const QSize logical = attributes.innerSizeLogical.toSize();
    if (attributes.resizable)
        resize(logical);
    else
        setFixedSize(logical);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    winId(); // the native window exists from here on, as the window operations expect
    if (attributes.transparent)
        m_clearFrames =
            new ClearFirstFrame(this, [this] { return m_page && m_page->drawsNothing(); });
    if (m_board)
        native::keepBoardAboveEverything(this);
}

QtHostWindow::~QtHostWindow() = default;

void QtHostWindow::setPage(std::unique_ptr<Page> page) {
    m_page = std::move(page);
    if (m_page && m_page->view())
        layout()->addWidget(m_page->view());
}

void QtHostWindow::setNativeFlag(Qt::WindowType flag, bool on) {
    // QWidget::setWindowFlag() would hide and re-create the window; the
    // QWindow's flags change in place.
    windowHandle()->setFlag(flag, on);
    if (m_board)
        native::keepBoardAboveEverything(this);
}

void QtHostWindow::setVisible(bool visible) {
    const bool showing = visible && isHidden();
    QWidget::setVisible(visible);
    if (showing && m_clearFrames)
        m_clearFrames->shown();
}

Status QtHostWindow::show() {
    QWidget::show();
    return Status::ok();
}

Status QtHostWindow::hide() {
    m_keyboard.cancel();
    QWidget::hide();
    return Status::ok();
}

// Focus only ever acts on a window the user can see and that takes focus
// (a board in click-through mode does not).
bool QtHostWindow::takesFocus() const {
    return QWidget::isVisible() && !QWidget::isMinimized() &&
           !windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

Status QtHostWindow::setFocus() {
    if (!takesFocus())
        return Status::ok();
    native::bringApplicationForward();
    raise();
    activateWindow();
    if (m_board)
        native::focusBoard(this);
    return Status::ok();
}

void QtHostWindow::takeKeyboard(std::function<void(const Status&)> done) {
    m_keyboard.start(std::move(done));
}

Status QtHostWindow::focusAndCheckKeyboard() {
    if (!takesFocus())
        return Error{QStringLiteral("the window does not take the focus")};
    // Again on every try: the focus may have gone while another program held the keyboard.
    if (m_board)
        native::focusBoard(this);
    return native::checkKeyboard(this);
}

Status QtHostWindow::setFocusable(bool focusable) {
    if (!focusable)
        m_keyboard.cancel();
    setNativeFlag(Qt::WindowDoesNotAcceptFocus, !focusable);
    return Status::ok();
}

Status QtHostWindow::setIgnoreCursorEvents(bool ignore) {
    setNativeFlag(Qt::WindowTransparentForInput, ignore);
    return Status::ok();
}

Status QtHostWindow::unminimize() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    return Status::ok();
}

Status QtHostWindow::setAlwaysOnTop(bool onTop) {
    if (onTop)
        setNativeFlag(Qt::WindowStaysOnBottomHint, false);
    setNativeFlag(Qt::WindowStaysOnTopHint, onTop);
    if (onTop)
        raise();
    return Status::ok();
}

Status QtHostWindow::setAlwaysOnBottom(bool onBottom) {
    if (onBottom)
        setNativeFlag(Qt::WindowStaysOnTopHint, false);
    setNativeFlag(Qt::WindowStaysOnBottomHint, onBottom);
    return Status::ok();
}

Result<bool> QtHostWindow::isVisible() const { return QWidget::isVisible(); }
Result<bool> QtHostWindow::isFocused() const { return isActiveWindow(); }
Result<bool> QtHostWindow::isMinimized() const { return QWidget::isMinimized(); }

Result<QPoint> QtHostWindow::innerPosition() const {
    return logicalToPhysical(mapToGlobal(QPoint(0, 0)), screen());
}

Result<QPoint> QtHostWindow::outerPosition() const {
    return logicalToPhysical(frameGeometry().topLeft(), screen());
}

Result<QSize> QtHostWindow::innerSize() const { return size() * devicePixelRatio(); }
Result<QSize> QtHostWindow::outerSize() const { return frameGeometry().size() * devicePixelRatio(); }
Result<double> QtHostWindow::scaleFactor() const { return devicePixelRatio(); }

DirectDrawing* QtHostWindow::directDrawing() {
    // Only over a translucent board's clear pixels does a shape blended by
    // the display look as if the page had painted it.
    if (!m_directDrawing && m_board && m_transparent)
        m_directDrawing = native::createDirectDrawing(this);
    return m_directDrawing.get();
}

std::unique_ptr<ScreenShownWatch> QtHostWindow::watchScreen() {
    return native::createScreenShownWatch(this);
}

Status QtHostWindow::setOuterPosition(QPoint physical) {
    QScreen* target = screenAtPhysical(physical);
    if (target && windowHandle()->screen() != target)
        windowHandle()->setScreen(target);
    move(physicalToLogical(physical));
    return Status::ok();
}

Status QtHostWindow::setInnerSize(QSize physical) {
    const QScreen* current = screenAtPhysical(logicalToPhysical(pos(), screen()));
    const double scale = current ? current->devicePixelRatio() : 1.0;
    const QSize logical(qRound(physical.width() / scale), qRound(physical.height() / scale));
    if (minimumSize() == maximumSize())
        setFixedSize(logical); // a window the user may not resize
    else
        resize(logical);
    return Status::ok();
}

Status QtHostWindow::setDecorations(bool decorated) {
    setNativeFlag(Qt::FramelessWindowHint, !decorated);
    return Status::ok();
}

Status QtHostWindow::clearNativeBackground() { return native::clearNativeBackground(this); }

void QtHostWindow::close() { QWidget::close(); }

void QtHostWindow::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    emit closeRequested(&cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

} // namespace tovik
