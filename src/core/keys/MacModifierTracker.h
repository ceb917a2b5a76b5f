#pragma once
// Turns macOS modifier-change events into key presses and releases.
//
// A modifier-change event carries the new modifier flags and the key code of
// the modifier key that moved, but not whether it went down or up. The
// tracker compares the flags class by class (Shift, Control, Option, Command,
// in that order) with the flags kept from the last change that gave a key
// transition; the first class that differs decides: became active is a press,
// became inactive a release, of the key named by the event's key code. A
// change that touches none of the four classes (Caps Lock, Fn, a second key of
// a class that is already held) gives nothing and keeps the old flags.

#include "core/keys/KeyName.h"

#include <cstdint>
#include <optional>

namespace tovik {

class MacModifierTracker {
public:
    // CGEventFlags masks of the four classes.
    static constexpr std::uint64_t kShiftMask = 0x20000;
    static constexpr std::uint64_t kControlMask = 0x40000;
    static constexpr std::uint64_t kOptionMask = 0x80000;
    static constexpr std::uint64_t kCommandMask = 0x100000;

    // Feeds one modifier-change event: its CGEventFlags and its virtual key code.
    std::optional<KeyTransition> flagsChanged(std::uint64_t flags, unsigned virtualKeyCode);

    // The flags kept from the last change that gave a transition; 0 at first.
    std::uint64_t keptFlags() const { return m_flags; }

private:
    std::uint64_t m_flags = 0;
};

} // namespace tovik
