// The sheet's keys: an open dialog or help takes them all, then Shift reshapes
// a shape being dragged, a text being typed takes its own, Escape asks to
// leave, and the command table gives the rest their tool or action.

#include "WhiteBoard.h"

#include "ClearConfirmation.h"
#include "ShortcutHelp.h"

#include <QKeyEvent>

namespace tovik {

void WhiteBoard::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // An open dialog or help view has every key while it is open.
    if (isClearConfirmationOpen()) {
        m_confirm->handleKey(*event);
        return;
    }
    if (isHelpOpen()) {
        m_help->handleKey(*event);
        return;
    }
    if (event->key() == Qt::Key_Shift && reshapeDrag(event->modifiers() | Qt::ShiftModifier))
        return;
    if (m_typing.isTyping()) {
        switch (m_typing.handleKey(*event)) {
        case TextTyping::KeyResult::Typed:
            return;
        case TextTyping::KeyResult::Finish:
            finishGesture();
            return;
        case TextTyping::KeyResult::Command:
            break; // finishes the text first, as every command does
        }
    }
    if (event->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
        finishGesture();
        emit leaveRequested();
        return;
    }
    const KeyCommand command = commandForKey(event->keyCombination());
    switch (command.kind) {
    case KeyCommand::Kind::PickTool:
        pickTool(command.toolIndex);
        return;
    case KeyCommand::Kind::Action:
        runAction(command.action);
        return;
    case KeyCommand::Kind::Sheet:
        // A held key would flip the board back and forth, or save again and again.
        if (!event->isAutoRepeat())
            runSheetAction(command.sheetAction);
        return;
    case KeyCommand::Kind::None:
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
}

void WhiteBoard::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift && reshapeDrag(event->modifiers() & ~Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void WhiteBoard::inputMethodEvent(QInputMethodEvent* event) {
    m_typing.handleInputMethod(*event);
    event->accept();
}

QVariant WhiteBoard::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (m_typing.isTyping())
        return m_typing.inputMethodQuery(query);
    return QWidget::inputMethodQuery(query);
}

} // namespace tovik
