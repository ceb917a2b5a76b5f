#pragma once
// The desktop-wide keyboard and mouse hook: listen-only, it never grabs,
// blocks or consumes an event.

#include "core/Result.h"

#include <QString>

#include <functional>

namespace tovik {

struct HookEvent {
    enum class Kind { KeyPress, KeyRelease, ButtonPress, ButtonRelease, PointerMove, Wheel, Lost };
    enum class Button { None, Left, Right, Middle, Other };
    enum class Scroll { None, Up, Down, Left, Right };

    Kind kind = Kind::PointerMove;
    unsigned keycode = 0;          // key events: the platform's key code
    unsigned modifiers = 0;        // key events: the platform's modifier mask just before
    QString namedKey;              // key events the hook has named itself (media keys)
    Button button = Button::None;  // button events
    Scroll scroll = Scroll::None;  // wheel events: one notch this way
    double x = 0;                  // pointer moves: desktop position
    double y = 0;
};

class InputHook {
public:
    // The error kind of a hook whose display server went away while it ran.
    static inline const QString kConnectionLost = QStringLiteral("ConnectionLost");

    using Callback = std::function<void(const HookEvent&)>;

    virtual ~InputHook() = default;

    // Installs the hook and delivers every event to the callback on the
    // calling thread until stop() is called. Returns an error, named by a
    // short kind name such as "RecordExtensionMissing", when the hook cannot
    // be installed, and kConnectionLost when the desktop it watched went
    // away (after a last Lost event). It never ends the process itself.
    virtual Status run(const Callback& callback) = 0;
    // Makes run() return soon; callable from any thread.
    virtual void stop() = 0;
    // The name of a key code as sent in "key-press" and "key-release".
    virtual QString keyName(unsigned keycode) const = 0;
};

} // namespace tovik
