#include "HostActionShortcuts.h"

#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

namespace tovik {

void askToZoom(HostBus& bus) { bus.invoke(commands::triggerZoom, DrawingModeRequest{}, nullptr); }

void askToStartBreakTimer(HostBus& bus) { bus.invoke(commands::startBreakTimer, nullptr); }

std::unique_ptr<ActionShortcut> makeZoomShortcut(HostBus& bus, ShortcutManager& shortcuts) {
    return std::make_unique<ActionShortcut>(shortcuts, [&bus] { askToZoom(bus); },
                                            QStringLiteral("zoom"));
}

std::unique_ptr<ActionShortcut> makeBreakTimerShortcut(HostBus& bus, ShortcutManager& shortcuts) {
    return std::make_unique<ActionShortcut>(shortcuts, [&bus] { askToStartBreakTimer(bus); },
                                            QStringLiteral("break timer"));
}

} // namespace tovik
