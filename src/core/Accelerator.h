#pragma once
// The text of a global shortcut: modifiers first, in any order, then exactly
// one key, joined by "+" ("Alt+`", "Shift+/", "ctrl+option+a").
//
// Keys are physical positions on a US layout, not the characters they type:
// "Shift+1" is the 1 key with Shift on every layout. A parsed accelerator
// carries the key's evdev code, from which each platform derives its own key
// code. Modifier and key names are matched without regard to case.

#include "core/Result.h"

#include <QFlags>
#include <QString>

namespace tovik {

enum class ShortcutModifier : unsigned {
    Ctrl = 0x1, // also "Control"
    Shift = 0x2,
    Alt = 0x4,     // also "Option"
    Command = 0x8, // also "Super", "Meta": the Windows / Command key
};
Q_DECLARE_FLAGS(ShortcutModifiers, ShortcutModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShortcutModifiers)

struct Accelerator {
    ShortcutModifiers modifiers;
    QString key;         // canonical key name: "A", "`", "F5", "ArrowUp"
    unsigned evdevCode;  // Linux input event code of the key's position (KEY_GRAVE = 41)
    int macKeyCode = -1; // macOS virtual key code, -1 where a Mac keyboard has no such key

    // X11 key code of the position under the evdev keymap of every Linux X server.
    unsigned x11Keycode() const { return evdevCode + 8; }

    // Modifiers in the order Ctrl, Shift, Alt, Command, then the key: "Ctrl+Alt+A".
    QString text() const;

    bool operator==(const Accelerator& other) const {
        return modifiers == other.modifiers && evdevCode == other.evdevCode;
    }
};

// Parses an accelerator; the error names the offending part, e.g.
// `unknown key "Foo" in "Ctrl+Foo"`.
Result<Accelerator> parseAccelerator(const QString& text);

// One shortcut, one text: `text` as Accelerator::text() writes it ("alt+`"
// and "Option+`" are "Alt+`"), or `text` itself when it does not parse.
QString acceleratorKeyText(const QString& text);

// Whether a global grab of the accelerator would take a key that people type
// from every other application: it holds none of Ctrl, Alt and Command (Shift
// alone still types), and its key is not one of F1 to F24.
bool grabsTypingKey(const Accelerator& accelerator);

// The canonical name of the key at a physical position ("A", "/", "F5"), or
// an empty text when no accelerator can name that key.
QString acceleratorKeyAtEvdevCode(unsigned evdevCode);
QString acceleratorKeyAtMacKeyCode(int macKeyCode);

} // namespace tovik
