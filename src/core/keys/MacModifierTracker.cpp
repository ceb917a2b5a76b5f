#include "core/keys/MacModifierTracker.h"

#include "core/keys/MacKeyNames.h"

namespace tovik {

std::optional<KeyTransition> MacModifierTracker::flagsChanged(std::uint64_t flags,
                                                              unsigned virtualKeyCode) {
    static constexpr std::uint64_t kClasses[] = {kShiftMask, kControlMask, kOptionMask,
                                                 kCommandMask};
    for (const std::uint64_t mask : kClasses) {
        const bool wasActive = m_flags & mask;
        const bool isActive = flags & mask;
        if (wasActive == isActive)
            continue;
        m_flags = flags;
        return KeyTransition{isActive ? KeyTransition::Press : KeyTransition::Release,
                             macKeyName(virtualKeyCode)};
    }
    return std::nullopt;
}

} // namespace tovik
