#pragma once
// A window host in memory: monitors set by the test, windows that record
// every operation made on them.

#include "platform/WindowHost.h"

#include <QStringList>

#include <map>
#include <memory>

namespace tovik {

class FakeWindow : public HostWindow {
public:
    explicit FakeWindow(QString label) : m_label(std::move(label)) {}

    QString label() const override { return m_label; }

    Status show() override { return record("show", &visible, true); }
    Status hide() override { return record("hide", &visible, false); }
    Status setFocus() override { return record("focus"); }
    // Answers at once, with the failure set for "takeKeyboard" if any.
    void takeKeyboard(std::function<void(const Status&)> done) override {
        done(record("takeKeyboard"));
    }
    Status setFocusable(bool on) override { return record("focusable", &focusable, on); }
    Status setIgnoreCursorEvents(bool on) override {
        return record("ignoreCursor", &ignoreCursor, on);
    }
    Status unminimize() override { return record("unminimize", &minimized, false); }
    Status setAlwaysOnTop(bool on) override { return record("alwaysOnTop", &alwaysOnTop, on); }
    Status setAlwaysOnBottom(bool on) override {
        return record("alwaysOnBottom", &alwaysOnBottom, on);
    }

    Result<bool> isVisible() const override { return visible; }
    Result<bool> isFocused() const override { return focused; }
    Result<bool> isMinimized() const override { return minimized; }
    Result<QPoint> innerPosition() const override { return position; }
    Result<QPoint> outerPosition() const override { return position; }
    Result<QSize> innerSize() const override { return size; }
    Result<QSize> outerSize() const override { return size; }
    Result<double> scaleFactor() const override { return scale; }

    Status setOuterPosition(QPoint p) override;
    Status setInnerSize(QSize s) override;
    Status setDecorations(bool on) override { return record("decorations", &decorated, on); }
    Status clearNativeBackground() override { return record("clearBackground"); }
    void close() override;

    // Operations in call order, e.g. "position 0,0", "show".
    QStringList operations;
    // Makes the next calls of that operation fail with the given text.
    std::map<QString, QString> failing;

    bool visible = false, focusable = true, ignoreCursor = false, minimized = false,
         alwaysOnTop = false, alwaysOnBottom = false, decorated = true, focused = false;
    QPoint position;
    QSize size;
    double scale = 1.0;
    std::function<void(const QString&)> onClose;

private:
    Status record(const QString& operation, bool* flag = nullptr, bool value = false);

    QString m_label;
};

class FakeWindowHost : public WindowHost {
    Q_OBJECT
public:
    Result<std::vector<Monitor>> monitors() const override;
    std::vector<QString> windowLabels() const override;
    HostWindow* window(const QString& label) const override;
    Result<HostWindow*> createWindow(const WindowAttributes& attributes) override;

    FakeWindow* fakeWindow(const QString& label) const;
    // Opens a window without the board manager, as another part of the host would.
    FakeWindow* addWindow(const QString& label);

    std::vector<Monitor> monitorList;
    QString monitorError;          // non-empty: monitors() fails with it
    QString createError;           // non-empty: createWindow() fails with it
    std::map<QString, QString> newWindowFailures; // copied into every created window
    std::vector<WindowAttributes> created; // every creation request, in order

private:
    std::map<QString, std::unique_ptr<FakeWindow>> m_windows;
};

} // namespace tovik
