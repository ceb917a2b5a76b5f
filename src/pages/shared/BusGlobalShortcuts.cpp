#include "BusGlobalShortcuts.h"

#include "core/bus/HostBus.h"

namespace tovik {

BusGlobalShortcuts::BusGlobalShortcuts(HostBus& bus, QString windowLabel)
    : m_bus(bus), m_windowLabel(std::move(windowLabel)) {
    m_bus.listenOnWindow(m_windowLabel, QStringLiteral("shortcut-event"), this,
                         [this](const Json& payload) {
                             if (!payload.is_object() || !payload.value("shortcut", Json()).is_string())
                                 return;
                             const QString accelerator =
                                 QString::fromStdString(payload.at("shortcut").get<std::string>());
                             const bool pressed = payload.value("state", "") == "Pressed";
                             emit shortcutEvent(accelerator, pressed ? ShortcutState::Pressed
                                                                     : ShortcutState::Released);
                         });
}

Status BusGlobalShortcuts::registerShortcut(const QString& accelerator) {
    return m_bus
        .invokeSync(QStringLiteral("shortcut_register"),
                    Json{{"shortcut", accelerator.toStdString()},
                         {"window", m_windowLabel.toStdString()}})
        .status();
}

Status BusGlobalShortcuts::unregisterShortcut(const QString& accelerator) {
    return m_bus
        .invokeSync(QStringLiteral("shortcut_unregister"),
                    Json{{"shortcut", accelerator.toStdString()}})
        .status();
}

bool BusGlobalShortcuts::isRegistered(const QString& accelerator) const {
    const CommandResult answer = m_bus.invokeSync(QStringLiteral("shortcut_is_registered"),
                                                  Json{{"shortcut", accelerator.toStdString()}});
    return answer && answer.value().is_boolean() && answer.value().get<bool>();
}

} // namespace tovik
