#pragma once
// A host window made of a top-level QWidget that embeds its page's view.

#include "KeyboardClaim.h"

#include "platform/WindowHost.h"

#include <QWidget>

#include <memory>

namespace tovik {

class ClearFirstFrame;
class DirectDrawing;
class Page;

class QtHostWindow : public QWidget, public HostWindow {
    Q_OBJECT
public:
    explicit QtHostWindow(const WindowAttributes& attributes);
    ~QtHostWindow() override;
    void setVisible(bool visible) override;

    // Embeds the page's view; the window owns the page from then on.
    void setPage(std::unique_ptr<Page> page);

    QString label() const override { return m_label; }

    Status show() override;
    Status hide() override;
    Status setFocus() override;
    void takeKeyboard(std::function<void(const Status&)> done) override;
    Status setFocusable(bool focusable) override;
    Status setIgnoreCursorEvents(bool ignore) override;
    Status unminimize() override;
    Status setAlwaysOnTop(bool onTop) override;
    Status setAlwaysOnBottom(bool onBottom) override;

    Result<bool> isVisible() const override;
    Result<bool> isFocused() const override;
    Result<bool> isMinimized() const override;
    Result<QPoint> innerPosition() const override;
    Result<QPoint> outerPosition() const override;
    Result<QSize> innerSize() const override;
    Result<QSize> outerSize() const override;
    Result<double> scaleFactor() const override;
    DirectDrawing* directDrawing() override;
    std::unique_ptr<ScreenShownWatch> watchScreen() override;

    Status setOuterPosition(QPoint physical) override;
    Status setInnerSize(QSize physical) override;
    Status setDecorations(bool decorated) override;
    Status clearNativeBackground() override;
    void close() override;

signals:
    void closeRequested(bool* cancel);
    // The window accepted a close and is about to go away.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setNativeFlag(Qt::WindowType flag, bool on);
    bool takesFocus() const;
    Status focusAndCheckKeyboard();

    QString m_label;
    bool m_board = false;
    ClearFirstFrame* m_clearFrames = nullptr; // transparent windows only
    bool m_transparent = false;
    // Made when first asked for; goes after the page that draws with it.
    std::unique_ptr<DirectDrawing> m_directDrawing;
    std::unique_ptr<Page> m_page;
    // Declared after the page: it goes first, and no answer reaches a page
    // that is gone.
    KeyboardClaim m_keyboard{[this] { return focusAndCheckKeyboard(); }};
};

} // namespace tovik
