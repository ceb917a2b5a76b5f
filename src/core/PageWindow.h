#pragma once
// A page's handle on its own window: the window operations a page may use.
// Positions and sizes are physical pixels.

#include "core/Result.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace tovik {

class DirectDrawing;
class ScreenShownWatch;

class PageWindow {
public:
    virtual ~PageWindow() = default;

    virtual QString label() const = 0;

    virtual Status show() = 0;
    virtual Status hide() = 0;
    virtual Status setFocus() = 0;
    // Focuses the window and makes sure that keys typed now reach it, trying
    // again for a short while when another window has the focus or another
    // program holds the whole keyboard. `done` hears the outcome once, maybe
    // later; not at all when the window stops taking the focus meanwhile or a
    // newer call takes over.
    virtual void takeKeyboard(std::function<void(const Status&)> done) = 0;
    virtual Status setFocusable(bool focusable) = 0;
    virtual Status setIgnoreCursorEvents(bool ignore) = 0;
    virtual Status unminimize() = 0;
    virtual Status setAlwaysOnTop(bool onTop) = 0;
    virtual Status setAlwaysOnBottom(bool onBottom) = 0;

    virtual Result<bool> isVisible() const = 0;
    virtual Result<bool> isFocused() const = 0;
    virtual Result<bool> isMinimized() const = 0;
    virtual Result<QPoint> innerPosition() const = 0;
    virtual Result<QPoint> outerPosition() const = 0;
    virtual Result<QSize> innerSize() const = 0;
    virtual Result<QSize> outerSize() const = 0;
    virtual Result<double> scaleFactor() const = 0;

    // Drawing straight onto the window's pixels, where the platform offers
    // it for this window; null elsewhere. The window owns it.
    virtual DirectDrawing* directDrawing() { return nullptr; }
    // A watch on the screen's pixels, begun now: made right after a frame
    // of the window, it tells when the screen shows that frame. Null where
    // the platform cannot tell.
    virtual std::unique_ptr<ScreenShownWatch> watchScreen() { return nullptr; }
};

} // namespace tovik
