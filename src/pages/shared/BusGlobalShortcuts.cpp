#include "BusGlobalShortcuts.h"

#include "core/bus/HostBus.h"
#include "core/bus/ShortcutMessages.h"

namespace tovik {

BusGlobalShortcuts::BusGlobalShortcuts(HostBus& bus, QString windowLabel)
    : m_bus(bus), m_windowLabel(std::move(windowLabel)) {
    m_bus.listenOnWindow(m_windowLabel, events::shortcutEvent, this,
                         [this](const ShortcutEvent& event) {
                             emit shortcutEvent(event.accelerator, event.state);
                         });
}

Status BusGlobalShortcuts::registerShortcut(const QString& accelerator) {
    return m_bus.invokeSync(commands::shortcutRegister, ShortcutRequest{accelerator, m_windowLabel})
        .status();
}

Status BusGlobalShortcuts::unregisterShortcut(const QString& accelerator) {
    return m_bus.invokeSync(commands::shortcutUnregister, ShortcutRequest{accelerator, {}}).status();
}

bool BusGlobalShortcuts::isRegistered(const QString& accelerator) const {
    return m_bus.invokeSync(commands::shortcutIsRegistered, ShortcutRequest{accelerator, {}})
        .valueOr(false);
}

} // namespace tovik
