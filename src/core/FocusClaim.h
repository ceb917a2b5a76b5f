#pragma once
// What a focus event heard on the accessibility bus may do to the password
// guard. Any application on that bus can send such an event about any
// object, so a claim that the focus is not on a password field ends the
// guard only when the application making it holds the keyboard (the X input
// focus), or when the keyboard has left the application whose password field
// started the guard. In doubt the guard stays as it is.

#include <QtGlobal>

#include <optional>

namespace tovik {

enum class FocusVerdict {
    Engage, // a password field has the focus
    Clear,  // the focus is surely elsewhere
    Keep,   // nothing the event says can be trusted to change the guard
};

struct FocusClaim {
    bool password = false;              // the focused object is a password text
    std::optional<qint64> senderPid;    // the process that sent the event
    std::optional<qint64> keyboardPid;  // the process whose window has the keyboard
    std::optional<qint64> passwordPid;  // the process whose password field engaged the guard
};

FocusVerdict judge(const FocusClaim& claim);

} // namespace tovik
