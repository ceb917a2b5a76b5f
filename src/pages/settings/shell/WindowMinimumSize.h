#pragma once
// The settings window's smallest size: the widest panel in the widest
// language fits its rows beside the tab bar (tst_console_page measures every
// panel in every language against it). It goes on the window the view lands
// in, not on the view: a window manager that forces the window smaller then
// leaves the panel area its scroll bars instead of cutting the view off.

#include <QObject>
#include <QSize>

class QWidget;

namespace tovik {

inline constexpr QSize kConsoleMinimumSize{760, 560};

class WindowMinimumSize : public QObject {
    Q_OBJECT
public:
    // Watches `view` (and is owned by it); sets the minimum on each window it is put in.
    WindowMinimumSize(QWidget* view, QSize minimum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_view;
    QSize m_minimum;
};

} // namespace tovik
