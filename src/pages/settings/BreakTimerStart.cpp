#include "BreakTimerStart.h"

#include "core/bus/HostBus.h"

namespace tovik {

BreakTimerStart::BreakTimerStart(HostBus& bus, ShortcutManager& shortcuts)
    : m_bus(bus), m_shortcut(shortcuts, [this] { start(); }, QStringLiteral("break timer")) {}

void BreakTimerStart::start() { m_bus.invoke(commands::startBreakTimer, nullptr); }

} // namespace tovik
