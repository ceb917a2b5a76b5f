#pragma once
// The panel area of the selected tab: the grey area right of the tab bar that
// holds the one panel that exists, inset on every side, scrolling vertically
// when the panel is taller, and sideways when the area is narrower than the
// panel's rows.
//
// A panel whose vertical size policy expands fills the area (it may centre
// its content); any other panel stands at the top at its own height.

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace tovik {

class TabPanel : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kInset = 24;

    explicit TabPanel(QWidget* parent = nullptr);

    // Shows `panel` (taking ownership) for tab `id` in place of the current
    // one, which is hidden at once (its controls commit what they hold as
    // they hide) and deleted once control returns to the event loop, so it
    // may be replaced from inside one of its own handlers.
    void setPanel(int id, QWidget* panel);

    QWidget* panel() const { return m_panel; }
    // Where the next panel goes.
    QWidget* panelParent() const { return m_content; }

    // Commits what the panel's fields and sliders hold uncommitted, as if the
    // user had left them: for a way out that hides nothing (quitting).
    void finishEditing();
    int tabId() const { return m_tabId; }

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
    QPointer<QWidget> m_panel;
    int m_tabId = 0;
};

} // namespace tovik
