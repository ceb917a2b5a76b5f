#pragma once
// The host's own commands on the bus.

namespace tovik {

class HostBus;
class OverlayBoardManager;

// "refresh_monitors" {"emitEvent": boolean}: one refresh pass, with the
// "refresh-monitors" event first when asked.
void registerRefreshCommand(HostBus& bus, OverlayBoardManager& boards);

} // namespace tovik
