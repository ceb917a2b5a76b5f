#include "BoardControls.h"

#include <algorithm>

namespace tovik {

namespace {

BoardControls buildControls() {
    BoardControls c;
    c.tools = {
        {Tool::Pen, "tools.pen", nullptr},
        {Tool::Highlighter, "tools.highlighter", nullptr},
        {Tool::Eraser, "tools.eraser", nullptr},
        {Tool::Line, "tools.line", "hints.snapAngle"},
        {Tool::Arrow, "tools.arrow", "hints.snapAngle"},
        {Tool::Rectangle, "tools.rectangle", "hints.square"},
        {Tool::Ellipse, "tools.ellipse", "hints.circle"},
        {Tool::Laser, "tools.laser", nullptr},
        // By its keys only, which keeps the bar compact.
        {Tool::Text, "tools.text", nullptr, Qt::Key_T, false},
    };
    c.colours = {
        {0xffff0000, "colours.red"},    {0xff1e1e1e, "colours.black"},
        {0xffffffff, "colours.white"},  {0xffffd400, "colours.yellow"},
        {0xff2fb344, "colours.green"},  {0xff1c7ed6, "colours.blue"},
        {0xffff8c00, "colours.orange"}, {0xff8e44ad, "colours.purple"},
    };
    c.widths = {
        {2.0, "widths.thin"},
        {4.0, "widths.medium"},
        {8.0, "widths.thick"},
    };
    c.actions = {
        {BoardAction::Undo, "actions.undo", {Qt::CTRL | Qt::Key_Z}},
        {BoardAction::Redo,
         "actions.redo",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}},
        {BoardAction::Clear, "actions.clear", {Qt::ALT | Qt::Key_Q}},
        {BoardAction::Help, "actions.help", {QKeyCombination(Qt::Key_Question)}},
    };
    c.sheetKeys = {
        {SheetAction::WhiteBackground, "sheet.whiteBackground", QKeyCombination(Qt::Key_W)},
        {SheetAction::BlackBackground, "sheet.blackBackground", QKeyCombination(Qt::Key_K)},
        {SheetAction::SavePicture, "sheet.savePicture", Qt::CTRL | Qt::Key_S},
        {SheetAction::CopyPicture, "sheet.copyPicture", Qt::CTRL | Qt::Key_C},
    };
    return c;
}

} // namespace

const BoardControls& boardControls() {
    static const BoardControls controls = buildControls();
    return controls;
}

int toolIndex(Tool tool) {
    const auto& tools = boardControls().tools;
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].tool == tool)
            return int(i);
    }
    return -1;
}

std::optional<QKeyCombination> toolKey(int index) {
    if (index < 0 || index >= 9 || index >= int(boardControls().tools.size()))
        return std::nullopt;
    return QKeyCombination(Qt::Key(Qt::Key_1 + index));
}

std::vector<QKeyCombination> toolKeys(int index) {
    std::vector<QKeyCombination> keys;
    if (const auto digit = toolKey(index))
        keys.push_back(*digit);
    if (index >= 0 && index < int(boardControls().tools.size())) {
        if (const Qt::Key letter = boardControls().tools[size_t(index)].letterKey; letter != 0)
            keys.push_back(QKeyCombination(letter));
    }
    return keys;
}

qreal highlighterWidth(qreal penPx) {
    return penPx * 5.0;
}

qreal eraserRadius(qreal penPx) {
    return penPx * 2.0 + 4.0;
}

qreal laserWidth(qreal penPx) {
    return std::max(4.0, penPx * 1.5);
}

qreal textPixelSize(qreal penPx) {
    return penPx * 4.0 + 16.0; // 24, 32 and 48 px for the thin, medium and thick pen
}

KeyCommand commandForKey(QKeyCombination key) {
    Qt::KeyboardModifiers mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    Qt::Key code = key.key();
    if (code >= Qt::Key_1 && code <= Qt::Key_9 && (mods & ~Qt::ShiftModifier) == 0) {
        const int index = code - Qt::Key_1;
        if (toolKey(index))
            return {KeyCommand::Kind::PickTool, index};
        return {};
    }
    const auto& tools = boardControls().tools;
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].letterKey != 0 && code == tools[i].letterKey &&
            (mods & ~Qt::ShiftModifier) == 0)
            return {KeyCommand::Kind::PickTool, int(i)};
    }
    // "?" is Shift+/ on many layouts and something else on others; a layout
    // may also report the slash with Shift held.
    if (code == Qt::Key_Question && (mods & ~Qt::ShiftModifier) == 0)
        mods = Qt::NoModifier;
    if (code == Qt::Key_Slash && mods == Qt::ShiftModifier) {
        code = Qt::Key_Question;
        mods = Qt::NoModifier;
    }
    const QKeyCombination normal(mods, code);
    for (const ActionDescriptor& a : boardControls().actions) {
        if (std::find(a.keys.begin(), a.keys.end(), normal) != a.keys.end())
            return {KeyCommand::Kind::Action, -1, a.action};
    }
    for (const SheetKeyDescriptor& s : boardControls().sheetKeys) {
        const bool letter = s.key.keyboardModifiers() == Qt::NoModifier;
        const QKeyCombination asTyped =
            letter && mods == Qt::ShiftModifier ? QKeyCombination(code) : normal;
        if (asTyped == s.key) {
            KeyCommand command{KeyCommand::Kind::Sheet};
            command.sheetAction = s.action;
            return command;
        }
    }
    return {};
}

} // namespace tovik
