// macOS has no Wayland session.

#include "platform/DisplaySession.h"

namespace tovik::native {

bool waylandSession() { return false; }

} // namespace tovik::native
