#pragma once
// Typing a text on the sheet. The text being typed is the canvas's live item,
// so it is painted, finished and undone as a stroke is; this adds the caret,
// what an input method is still composing, and what each key does to the text.
//
// What is typed is the user's: nothing of it is ever logged.

#include "SheetCanvas.h"

#include <QCursor>
#include <QString>
#include <QVariant>

#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace tovik {

// Applies a key to a text: printable characters go in, Enter starts a new
// line, Backspace takes the last character (a whole grapheme) back. Returns
// nullopt for a key that does not edit text.
std::optional<QString> typedText(const QString& text, const QKeyEvent& event);

// The text tool's pointer: an I-beam with the tool's icon beside it.
QCursor textToolCursor(qreal dpr);

class TextTyping {
public:
    // `sheet` is repainted where the text changes and asked for the input
    // method while a text is typed.
    TextTyping(QWidget& sheet, SheetCanvas& canvas);

    bool isTyping() const;

    // Starts an empty text at the click, the canvas's live item from now on.
    void begin(QPointF click, QRgb colour, qreal pixelSize);

    enum class KeyResult {
        Typed,   // went into the text, or was held back from the sheet's shortcuts
        Finish,  // Escape
        Command, // with Ctrl, Alt or Meta: for the sheet's own keys
    };
    KeyResult handleKey(const QKeyEvent& event);

    void handleInputMethod(const QInputMethodEvent& event);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    // Drops the caret and what was being composed and lets the input method
    // go; the text itself stays the canvas's live item, for the sheet to take.
    void stop();

    // The caret and the composing text, over the canvas.
    void paint(QPainter& painter, const QRect& area) const;

private:
    void edit(const QString& text, const QString& composing);
    QRect decorationRect() const;
    void setInputMethodEnabled(bool enabled);

    QWidget& m_sheet;
    SheetCanvas& m_canvas;
    QString m_composing;
};

} // namespace tovik
