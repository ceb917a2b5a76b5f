#pragma once
// The whiteboard's compact tool bar: the tools, the palette, the widths and
// the actions of the control table, in its order, with tool tips that name
// each control and its key.

#include "BoardControls.h"
#include "WhiteBoardTexts.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;

namespace tovik {

// The corner of the board where the mode notice appears: this far from the
// right edge (the notice, its margin and a gap) and down to this height.
inline constexpr int kNoticeReservePx = 340;
inline constexpr int kNoticeBottomPx = 76;

// Where the bar (its widget, shadow included) goes on a board: centred at the
// top, moved left as far as it must to keep clear of the notice's corner; on a
// board too narrow for that, centred just below the notice instead.
QPoint toolBarPosition(QSize board, QSize bar);

class WhiteBoardToolBar : public QWidget {
    Q_OBJECT
public:
    explicit WhiteBoardToolBar(QWidget* parent = nullptr);

    void setSelection(int tool, int colour, int width);
    void setActionEnabled(BoardAction action, bool enabled);
    void setTexts(const WhiteBoardTexts& texts);

    // nullptr for a tool picked by its keys only.
    QAbstractButton* toolButton(int index) const { return m_tools.value(index); }
    QAbstractButton* colourButton(int index) const { return m_colours.value(index); }
    QAbstractButton* widthButton(int index) const { return m_widths.value(index); }
    QAbstractButton* actionButton(BoardAction action) const;

signals:
    void toolPicked(int index);
    void colourPicked(int index);
    void widthPicked(int index);
    void actionTriggered(BoardAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Each group in the control table's order, at the end of the row.
    void addToolButtons(QHBoxLayout& row);
    void addColourButtons(QHBoxLayout& row);
    void addWidthButtons(QHBoxLayout& row);
    void addActionButtons(QHBoxLayout& row);

    QList<QAbstractButton*> m_tools;
    QList<QAbstractButton*> m_colours;
    QList<QAbstractButton*> m_widths;
    QList<QAbstractButton*> m_actions;
};

} // namespace tovik
