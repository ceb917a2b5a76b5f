#pragma once
// The keyboard settings that change what the echo shows, as the echo reads
// them: the style of the line (the keys held, or the recent chords), and
// which presses count when only shortcuts are echoed.

#include "pages/shared/SettingsChoices.h"

#include <QString>
#include <QStringList>

namespace tovik {

// The style a stored name reads as: "history" picks the line of recent
// chords; anything else, the keys held.
EchoStyle echoStyleFor(const QString& stored);

// Ctrl, Alt and Super/Meta, either side; AltGr types characters, so it is no
// shortcut modifier.
bool isShortcutModifier(const QString& keyName);

// "F1" to "F24".
bool isFunctionKey(const QString& keyName);

// Whether a press shows when only shortcuts are echoed: while a shortcut
// modifier is held (heldModifiers are key names), a function key, Escape, or
// a mouse button (those follow click echo alone).
bool echoesAsShortcut(const QString& keyName, const QStringList& heldModifiers);

} // namespace tovik
