// Freedesktop desktops take remote commands on the session bus.

#include "platform/RemoteControl.h"
#include "platform/common/DBusRemoteControl.h"

namespace tovik::native {

std::unique_ptr<RemoteControl> createRemoteControl() {
    return std::make_unique<DBusRemoteControl>();
}

} // namespace tovik::native
