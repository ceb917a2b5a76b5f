#include "ShortcutManager.h"

#include "host/Accelerator.h"
#include "host/Logging.h"

namespace tovik {
namespace {

// "alt+`" and "Option+`" are the service's "Alt+`".
QString actionKey(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    return parsed ? parsed.value().text() : accelerator;
}

} // namespace

ShortcutManager::ShortcutManager(GlobalShortcuts& service, Action action)
    : m_service(service), m_action(std::move(action)) {
    m_events = QObject::connect(&m_service, &GlobalShortcuts::shortcutEvent,
                                [this](const QString& accelerator, ShortcutState state) {
                                    onShortcutEvent(accelerator, state);
                                });
}

ShortcutManager::~ShortcutManager() {
    QObject::disconnect(m_events);
}

Status ShortcutManager::registerShortcut(const QString& accelerator) {
    return registerShortcut(accelerator, m_action);
}

Status ShortcutManager::registerShortcut(const QString& accelerator, Action action) {
    Status result = Status::ok();
    if (m_service.isRegistered(accelerator)) {
        qCInfo(lcConsole).noquote()
            << QStringLiteral("Shortcut already registered: ") + accelerator;
        result = Error{QStringLiteral("快捷键已被占用，请选择其他快捷键")};
    } else {
        result = m_service.registerShortcut(accelerator);
    }
    if (!result) {
        qCWarning(lcConsole).noquote() << result.error();
        return result;
    }
    m_actions[actionKey(accelerator)] = std::move(action);
    return result;
}

void ShortcutManager::unregisterShortcut(const QString& accelerator) {
    if (!m_service.isRegistered(accelerator))
        return;
    if (Status done = m_service.unregisterShortcut(accelerator); !done) {
        qCWarning(lcConsole).noquote()
            << QStringLiteral("Failed to unregister shortcut: ") + done.error();
        return;
    }
    m_actions.erase(actionKey(accelerator));
    qCInfo(lcConsole).noquote() << QStringLiteral("Unregistered shortcut: ") + accelerator;
}

void ShortcutManager::initShortcut(const QString& storedAccelerator) {
    initShortcut(Result<QString>(storedAccelerator));
}

void ShortcutManager::initShortcut(const Result<QString>& storedAccelerator) {
    Status result = storedAccelerator.status();
    if (result) {
        const QString& stored = storedAccelerator.value();
        result = registerShortcut(stored.isEmpty() ? kDefaultAccelerator : stored, m_action);
    }
    if (!result)
        qCWarning(lcConsole).noquote()
            << QStringLiteral("Failed to initialize shortcut: ") + result.error();
}

// Only the release fires: holding the keys does nothing until they are let go.
void ShortcutManager::onShortcutEvent(const QString& accelerator, ShortcutState state) {
    if (state == ShortcutState::Pressed)
        return;
    const auto it = m_actions.find(actionKey(accelerator));
    if (it == m_actions.end() || !it->second)
        return;
    const Action action = it->second; // the action may move the registration
    action();
}

} // namespace tovik
