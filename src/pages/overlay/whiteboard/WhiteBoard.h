#pragma once
// The drawing sheet of a motion board: a transparent whiteboard over the
// whole board with a pen, a highlighter, an eraser, lines, arrows,
// rectangles, ellipses, a laser pointer and typed text, undo and redo over its
// whole life, "Alt+Q" to clear it after a confirmation and "?" for its
// shortcut help; "W" and "K" put a white or black board behind the strokes,
// "Ctrl+S" and "Ctrl+C" ask for a picture of the screen; Escape, when nothing
// on the sheet is open, asks to leave drawing mode.
//
// It fills its parent and follows the parent's size. It paints nothing where
// nothing is drawn, so under a translucent window the desktop shows through.
// The drawing lives as long as the widget: hiding keeps it, and each
// whiteboard has its own. All its windows (tool bar, dialog, help) are
// children drawn inside it, never windows of their own; it keeps the keyboard
// focus itself and hands its children the keys they need.

#include "BoardBackground.h"
#include "BoardControls.h"
#include "LaserTrail.h"
#include "SheetCanvas.h"
#include "SheetHistory.h"
#include "TextTyping.h"
#include "WhiteBoardTexts.h"

#include "core/bus/PictureMessages.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace tovik {

class ClearConfirmation;
class ShortcutHelp;
class WhiteBoardToolBar;

class WhiteBoard : public QWidget {
    Q_OBJECT
public:
    explicit WhiteBoard(QWidget* parent = nullptr);
    ~WhiteBoard() override;

    // The page language ("zh-CN", "ja-JP", "ko-KR", "fr-FR", "de-DE" and
    // "es-ES" have interfaces of their own; every other value gives English).
    // Switches the tool bar, the dialog and the help at once; the drawing stays.
    void setLanguage(const QString& pageLanguage);
    // "zh-CN", "ja-JP", "ko-KR", "fr-FR", "de-DE", "es-ES" or "en" (the start).
    QString interfaceLanguage() const;
    // The drawing shortcut as stored; the help names it as the way out.
    void setDrawingShortcut(const QString& accelerator);
    // The break timer's shortcut as stored; the help lists it when set.
    void setTimerShortcut(const QString& accelerator);
    // The still zoom's shortcut as stored; the help lists it.
    void setZoomShortcut(const QString& accelerator);

    // The current choices, as indexes into boardControls().
    int toolIndex() const { return m_tool; }
    Tool tool() const;
    int colourIndex() const { return m_colour; }
    int widthIndex() const { return m_width; }
    void pickTool(int index);
    void pickColour(int index);
    void pickWidth(int index);

    void undo();
    void redo();
    // Asks before clearing (nothing to ask on an empty sheet).
    void requestClear();
    void openHelp();
    void closeHelp();

    // The board behind the strokes; the strokes stay through every change.
    BoardBackground background() const { return m_background; }
    void setBackground(BoardBackground background);
    // The background and the strokes at the device pixel ratio, without the
    // tool bar, dialogs or help: the picture of an opaque board.
    QImage picture() const;
    const WhiteBoardTexts& texts() const { return m_texts; }

    const SheetHistory& history() const { return m_history; }
    const SheetCanvas& canvas() const { return m_canvas; }
    // Whether a text is being typed: keys without Ctrl, Alt or Meta go into it.
    bool isTyping() const { return m_typing.isTyping(); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool isClearConfirmationOpen() const;
    bool isHelpOpen() const;
    WhiteBoardToolBar* toolBar() const { return m_toolBar; }
    ClearConfirmation* clearConfirmation() const { return m_confirm; }
    ShortcutHelp* shortcutHelp() const { return m_help; }

signals:
    // Ctrl+S (a file) or Ctrl+C (the clipboard).
    void pictureRequested(PictureDestination destination);
    // Escape with no help, dialog or text open: the same as the drawing shortcut.
    void leaveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Commands (WhiteBoardCommands.cpp).
    void runAction(BoardAction action);
    void runSheetAction(SheetAction action);
    void commitChange(const SheetChange& change);
    void confirmClear();
    void closeClearConfirmation();
    // Pointer input and strokes (WhiteBoardPointer.cpp).
    void pointerDown(QPointF pos, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPointF pos, Qt::KeyboardModifiers modifiers);
    void finishGesture();
    // A shape being dragged takes its end again for these modifiers; false
    // when no shape is being dragged.
    bool reshapeDrag(Qt::KeyboardModifiers modifiers);
    void eraseAlong(QPointF from, QPointF to);
    QPointF constrainedEnd(QPointF pos, Qt::KeyboardModifiers modifiers) const;
    SheetItem newItem(QPointF start) const;
    void addLaserPoint(QPointF pos, bool newStretch);
    void laserTick();
    void repaintLaser(const QRectF& before);
    // The widget's own state (WhiteBoard.cpp).
    void syncGeometry();
    void syncControls();
    void updateCursor();
    qreal penPx() const { return boardControls().widths[size_t(m_width)].penPx; }
    QRgb colourRgb() const { return boardControls().colours[size_t(m_colour)].rgb; }
    double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }

    SheetHistory m_history;
    SheetCanvas m_canvas;
    LaserTrail m_laser;
    QTimer m_laserTimer;
    QElapsedTimer m_clock;
    WhiteBoardTexts m_texts;
    TextTyping m_typing{*this, m_canvas};

    WhiteBoardToolBar* m_toolBar;
    ClearConfirmation* m_confirm;
    ShortcutHelp* m_help;

    int m_tool = 0;
    int m_colour = 0;
    int m_width = 1;
    BoardBackground m_background = BoardBackground::None;

    // The drag in progress.
    bool m_dragging = false;
    bool m_erasedInDrag = false;
    QPointF m_lastPointer;
};

} // namespace tovik
