#pragma once
// The windows and monitors of the desktop, as the host sees them.

#include "core/Monitor.h"
#include "core/PageWindow.h"

#include <QObject>
#include <QSizeF>
#include <QString>

#include <vector>

namespace tovik {

// A window the host owns; beyond the page's operations the host may place,
// size, frame and close it.
class HostWindow : public PageWindow {
public:
    virtual Status setOuterPosition(QPoint physical) = 0;
    virtual Status setInnerSize(QSize physical) = 0;
    virtual Status setDecorations(bool decorated) = 0;
    // Clear background, not opaque, no shadow.
    virtual Status clearNativeBackground() = 0;
    virtual void close() = 0;
};

// Attributes of a window at creation.
struct WindowAttributes {
    enum class Kind {
        Normal, // an ordinary application window (the settings window)
        Board,  // a motion board: an overlay above everything, never in a taskbar
    };
    Kind kind = Kind::Normal;
    QString label;
    QString page; // which page the window shows: "/" or "/motion-board.html"
    QString title;
    QSizeF innerSizeLogical{800, 600};
    bool resizable = true;
    bool visible = true;
    bool transparent = false;
    bool decorations = true;
    bool alwaysOnTop = false;
};

class WindowHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Monitors in the system's order; a monitor's index is its board number.
    virtual Result<std::vector<Monitor>> monitors() const = 0;
    // Labels of the open windows.
    virtual std::vector<QString> windowLabels() const = 0;
    // The open window with that label, or null.
    virtual HostWindow* window(const QString& label) const = 0;
    // Creates a window; fails when the label is taken.
    virtual Result<HostWindow*> createWindow(const WindowAttributes& attributes) = 0;

signals:
    // A monitor was added, removed or changed.
    void monitorsChanged();
    // The user asked to close a window; the handler may cancel.
    void closeRequested(const QString& label, bool* cancel);
};

} // namespace tovik
