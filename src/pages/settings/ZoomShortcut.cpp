#include "ZoomShortcut.h"

#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

namespace tovik {

ZoomShortcut::ZoomShortcut(HostBus& bus, ShortcutManager& shortcuts)
    : m_shortcut(shortcuts, [&bus] { trigger(bus); }, QStringLiteral("zoom")) {}

void ZoomShortcut::trigger(HostBus& bus) {
    bus.invoke(commands::triggerZoom, DrawingModeRequest{}, nullptr);
}

} // namespace tovik
