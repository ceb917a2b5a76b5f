#pragma once
// The one table of the whiteboard's controls: its tools, colours, widths and
// actions, in tool-bar order. The tool bar, the keyboard and the shortcut help
// are all built from it; a tool's key is its place in the table (1 to 9), and
// a tool may have a letter as well.

#include <QKeyCombination>
#include <QRgb>

#include <optional>
#include <span>
#include <vector>

namespace tovik {

enum class Tool { Pen, Highlighter, Eraser, Line, Arrow, Rectangle, Ellipse, Laser, Text };
enum class BoardAction { Undo, Redo, Clear, Help };
// Keys of the sheet as a whole, its background and its picture; they have no
// button on the tool bar, the help lists them.
enum class SheetAction { WhiteBackground, BlackBackground, SavePicture, CopyPicture };

struct ToolDescriptor {
    Tool tool;
    const char* textKey;            // its name in the text tables
    const char* shiftKey;           // what holding Shift while dragging does; nullptr: nothing
    Qt::Key letterKey = Qt::Key(0); // picks the tool besides its digit; 0: none
    bool onToolBar = true;          // false: picked by its keys only
};

struct ColourDescriptor {
    QRgb rgb;
    const char* textKey;
};

struct WidthDescriptor {
    qreal penPx; // the pen's width; the other tools scale it (see below)
    const char* textKey;
};

struct ActionDescriptor {
    BoardAction action;
    const char* textKey;
    std::vector<QKeyCombination> keys; // all shown, in this order
};

struct SheetKeyDescriptor {
    SheetAction action;
    const char* textKey;
    QKeyCombination key;
};

struct BoardControls {
    std::vector<ToolDescriptor> tools;
    std::vector<ColourDescriptor> colours;
    std::vector<WidthDescriptor> widths;
    std::vector<ActionDescriptor> actions;
    std::vector<SheetKeyDescriptor> sheetKeys;
    int defaultTool = 0;
    int defaultColour = 0;
    int defaultWidth = 1;
};

const BoardControls& boardControls();

// Index of the tool in the table; -1 if it has none.
int toolIndex(Tool tool);

// The key that picks the tool at `index`: the digit of its place, for the
// first nine tools.
std::optional<QKeyCombination> toolKey(int index);
// Every key that picks the tool at `index`: its digit, then its letter.
std::vector<QKeyCombination> toolKeys(int index);

// The widths a tool draws with, from the pen width chosen.
qreal highlighterWidth(qreal penPx);
qreal eraserRadius(qreal penPx);
qreal laserWidth(qreal penPx);
// The pixel size of typed text.
qreal textPixelSize(qreal penPx);

// What a key press asks the whiteboard to do.
struct KeyCommand {
    enum class Kind { None, PickTool, Action, Sheet };
    Kind kind = Kind::None;
    int toolIndex = -1;
    BoardAction action = BoardAction::Undo;
    SheetAction sheetAction = SheetAction::WhiteBackground;

    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// Tool digits and letters work with or without Shift (on layouts such as
// AZERTY the digits need it, Caps Lock the letters), digits from the keypad
// too; "?" works however the layout makes it. The sheet's letter keys work
// with or without Shift as well.
KeyCommand commandForKey(QKeyCombination key);

} // namespace tovik
