#pragma once
// What the shortcut recorder reads from a key event: the accelerator name of
// the physical key (its position on a US layout, whatever the layout types)
// and the modifiers held.

#include "core/SystemType.h"

#include <QFlags>
#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;

namespace tovik {

// Modifier keys as the recorder sees them. Meta is the Command key on macOS,
// the Windows key on Windows and Super on Linux.
enum class HeldModifier : unsigned { Ctrl = 0x1, Shift = 0x2, Alt = 0x4, Meta = 0x8 };
Q_DECLARE_FLAGS(HeldModifiers, HeldModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(HeldModifiers)

// One key event reduced to what the recorder needs.
struct RecorderKey {
    // Accelerator key name ("A", "/", "F5"); empty for a modifier key and for
    // a key no accelerator can name (Caps Lock, keypad keys, media keys).
    QString name;
    // Set when the key is itself a modifier.
    std::optional<HeldModifier> modifier;
    // The modifiers held once the event has happened: a modifier's own press
    // counts it as held, its release as let go.
    HeldModifiers held;
};

// The facts of a Qt key event that the reading uses.
struct KeyEventFacts {
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;   // X11: the X key code
    quint32 nativeVirtualKey = 0; // macOS: the virtual key code
    bool pressed = true;
};

// How Qt reports the keys of one system.
struct KeyboardPlatform {
    HostSystem system;
    // Qt on macOS reports Command as Control and Control as Meta unless the
    // application asked it not to.
    bool swapsCtrlAndMeta = false;

    // The platform the running application sees, for the host's system.
    static KeyboardPlatform current(HostSystem system);
};

// The accelerator name Qt's key code gives, for systems whose key events
// carry no usable position: letters, digits, named keys, and the shifted US
// symbols read as their unshifted key ("?" is "/"). Empty when there is none.
QString acceleratorKeyFromQtKey(int qtKey);

RecorderKey readKeyEvent(const KeyEventFacts& event, const KeyboardPlatform& platform);
RecorderKey readKeyEvent(const QKeyEvent& event, const KeyboardPlatform& platform);

} // namespace tovik
