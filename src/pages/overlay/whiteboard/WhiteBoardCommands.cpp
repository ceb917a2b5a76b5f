// What the tool bar's actions and the sheet's keys ask for: undo and redo,
// clearing after the confirmation, the help, the board behind the strokes and
// the picture requests.

#include "WhiteBoard.h"

#include "ClearConfirmation.h"
#include "ShortcutHelp.h"
#include "WhiteBoardToolBar.h"

namespace tovik {

void WhiteBoard::runAction(BoardAction action) {
    switch (action) {
    case BoardAction::Undo:
        undo();
        break;
    case BoardAction::Redo:
        redo();
        break;
    case BoardAction::Clear:
        requestClear();
        break;
    case BoardAction::Help:
        openHelp();
        break;
    }
}

void WhiteBoard::runSheetAction(SheetAction action) {
    finishGesture();
    switch (action) {
    case SheetAction::WhiteBackground:
        setBackground(toggledBackground(m_background, BoardBackground::White));
        break;
    case SheetAction::BlackBackground:
        setBackground(toggledBackground(m_background, BoardBackground::Black));
        break;
    case SheetAction::SavePicture:
        emit pictureRequested(PictureDestination::File);
        break;
    case SheetAction::CopyPicture:
        emit pictureRequested(PictureDestination::Clipboard);
        break;
    }
}

void WhiteBoard::setBackground(BoardBackground background) {
    if (background == m_background)
        return;
    m_background = background;
    update();
}

void WhiteBoard::undo() {
    finishGesture();
    commitChange(m_history.undo());
}

void WhiteBoard::redo() {
    finishGesture();
    commitChange(m_history.redo());
}

void WhiteBoard::requestClear() {
    finishGesture();
    if (m_history.isEmpty())
        return;
    m_help->hide();
    m_confirm->open();
}

void WhiteBoard::confirmClear() {
    closeClearConfirmation();
    commitChange(m_history.clear());
}

void WhiteBoard::closeClearConfirmation() {
    m_confirm->hide();
}

void WhiteBoard::openHelp() {
    finishGesture();
    m_confirm->hide();
    m_help->open();
}

void WhiteBoard::closeHelp() {
    m_help->hide();
}

bool WhiteBoard::isClearConfirmationOpen() const {
    return m_confirm->isVisibleTo(this);
}

bool WhiteBoard::isHelpOpen() const {
    return m_help->isVisibleTo(this);
}

void WhiteBoard::commitChange(const SheetChange& change) {
    const QRect area = m_canvas.apply(change, m_history.items());
    if (!area.isEmpty())
        update(area);
    syncControls();
}

} // namespace tovik
