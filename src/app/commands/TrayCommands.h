#pragma once
// The tray service on the bus, for the pages; the messages are in
// core/bus/TrayMessages.h.

#include "platform/TrayService.h"

namespace tovik {

class HostBus;

void registerTrayCommands(HostBus& bus, TrayService& tray);

} // namespace tovik
