#include "core/FocusClaim.h"

namespace tovik {

FocusVerdict judge(const FocusClaim& claim) {
    // Hiding keys that are no secret costs nothing; anyone may ask for it.
    if (claim.password)
        return FocusVerdict::Engage;
    if (claim.senderPid && claim.keyboardPid && *claim.senderPid == *claim.keyboardPid)
        return FocusVerdict::Clear;
    if (claim.passwordPid && claim.keyboardPid && *claim.passwordPid != *claim.keyboardPid)
        return FocusVerdict::Clear;
    return FocusVerdict::Keep;
}

} // namespace tovik
