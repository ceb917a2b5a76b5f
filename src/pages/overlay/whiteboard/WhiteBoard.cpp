// The sheet as a widget: its children, its choices of tool, colour and width,
// their layout over the board, focus and hiding. Commands, pointer input, keys
// and painting each have a file of their own beside this one.

#include "WhiteBoard.h"

#include "ClearConfirmation.h"
#include "ShortcutHelp.h"
#include "ToolCursors.h"
#include "WhiteBoardToolBar.h"

#include <QEvent>

namespace tovik {

WhiteBoard::WhiteBoard(QWidget* parent)
    : QWidget(parent), m_toolBar(new WhiteBoardToolBar(this)),
      m_confirm(new ClearConfirmation(this)), m_help(new ShortcutHelp(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);

    const BoardControls& controls = boardControls();
    m_tool = controls.defaultTool;
    m_colour = controls.defaultColour;
    m_width = controls.defaultWidth;

    m_clock.start();
    m_laserTimer.setTimerType(Qt::PreciseTimer);
    m_laserTimer.setInterval(16);
    connect(&m_laserTimer, &QTimer::timeout, this, &WhiteBoard::laserTick);

    connect(m_toolBar, &WhiteBoardToolBar::toolPicked, this, &WhiteBoard::pickTool);
    connect(m_toolBar, &WhiteBoardToolBar::colourPicked, this, &WhiteBoard::pickColour);
    connect(m_toolBar, &WhiteBoardToolBar::widthPicked, this, &WhiteBoard::pickWidth);
    connect(m_toolBar, &WhiteBoardToolBar::actionTriggered, this, &WhiteBoard::runAction);
    connect(m_confirm, &ClearConfirmation::confirmed, this, &WhiteBoard::confirmClear);
    connect(m_confirm, &ClearConfirmation::cancelled, this, &WhiteBoard::closeClearConfirmation);
    connect(m_help, &ShortcutHelp::closeRequested, this, &WhiteBoard::closeHelp);

    setLanguage(kWhiteBoardFallbackLanguage);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    syncGeometry();
    syncControls();
    updateCursor();
}

WhiteBoard::~WhiteBoard() = default;

void WhiteBoard::setLanguage(const QString& pageLanguage) {
    m_texts = WhiteBoardTexts(whiteBoardLanguage(pageLanguage));
    m_toolBar->setTexts(m_texts);
    m_confirm->setTexts(m_texts);
    m_help->setTexts(m_texts);
}

void WhiteBoard::setDrawingShortcut(const QString& accelerator) {
    m_help->setDrawingShortcut(accelerator);
}

void WhiteBoard::setZoomShortcut(const QString& accelerator) {
    m_help->setZoomShortcut(accelerator);
}

void WhiteBoard::setTimerShortcut(const QString& accelerator) {
    m_help->setTimerShortcut(accelerator);
}

QString WhiteBoard::interfaceLanguage() const {
    return m_texts.language();
}

Tool WhiteBoard::tool() const {
    return boardControls().tools[size_t(m_tool)].tool;
}

void WhiteBoard::pickTool(int index) {
    if (index < 0 || index >= int(boardControls().tools.size()))
        return;
    finishGesture();
    m_tool = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::pickColour(int index) {
    if (index < 0 || index >= int(boardControls().colours.size()))
        return;
    finishGesture();
    m_colour = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::pickWidth(int index) {
    if (index < 0 || index >= int(boardControls().widths.size()))
        return;
    finishGesture();
    m_width = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::syncControls() {
    m_toolBar->setSelection(m_tool, m_colour, m_width);
    m_toolBar->setActionEnabled(BoardAction::Undo, m_history.canUndo());
    m_toolBar->setActionEnabled(BoardAction::Redo, m_history.canRedo());
    m_toolBar->setActionEnabled(BoardAction::Clear, !m_history.isEmpty());
}

void WhiteBoard::syncGeometry() {
    m_canvas.setGeometry(size(), devicePixelRatioF(), m_history.items());
    m_toolBar->adjustSize();
    m_toolBar->move(toolBarPosition(size(), m_toolBar->size()));
    for (QWidget* overlay : {static_cast<QWidget*>(m_confirm), static_cast<QWidget*>(m_help)})
        overlay->setGeometry(rect());
}

void WhiteBoard::updateCursor() {
    setCursor(toolCursor(tool(), penPx(), colourRgb(), devicePixelRatioF()));
}

void WhiteBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncGeometry();
}

void WhiteBoard::hideEvent(QHideEvent* event) {
    // The release may never come once the board stops taking the pointer.
    finishGesture();
    m_laser.clear();
    m_laserTimer.stop();
    m_confirm->hide();
    m_help->hide();
    m_canvas.releaseScratch();
    QWidget::hideEvent(event);
}

bool WhiteBoard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool WhiteBoard::focusNextPrevChild(bool) {
    // Tab means nothing here, and the focus must stay on the sheet.
    return false;
}

} // namespace tovik
