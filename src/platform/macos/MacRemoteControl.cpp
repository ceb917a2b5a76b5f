// macOS offers no session bus: Tovik takes remote commands from its command
// line only.

#include "platform/RemoteControl.h"

namespace tovik::native {

std::unique_ptr<RemoteControl> createRemoteControl() {
    return std::make_unique<NoRemoteControl>();
}

} // namespace tovik::native
