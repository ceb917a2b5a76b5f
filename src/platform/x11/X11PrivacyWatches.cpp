// What keeps typed keys off the boards on a freedesktop session: the
// accessibility bus, the screen savers and logind over D-Bus, and the
// application whose window has the focus.

#include "platform/FocusedAppWatch.h"
#include "platform/PrivacyWatch.h"
#include "platform/TerminalPrompt.h"
#include "platform/common/AtspiPasswordFieldWatch.h"
#include "platform/common/DBusScreenLockWatch.h"
#include "platform/x11/X11FocusedAppWatch.h"
#include "platform/x11/X11FocusedWindow.h"
#include "platform/x11/X11TerminalPromptCheck.h"

namespace tovik::native {

std::unique_ptr<PrivacyWatch> createPasswordFieldWatch() {
    return std::make_unique<AtspiPasswordFieldWatch>(&focusedWindowProcess);
}

std::unique_ptr<PrivacyWatch> createScreenLockWatch() {
    return std::make_unique<DBusScreenLockWatch>();
}

std::unique_ptr<FocusedAppWatch> createFocusedAppWatch() {
    return std::make_unique<X11FocusedAppWatch>();
}

std::unique_ptr<TerminalPromptCheck> createTerminalPromptCheck() {
    return std::make_unique<X11TerminalPromptCheck>();
}

} // namespace tovik::native
