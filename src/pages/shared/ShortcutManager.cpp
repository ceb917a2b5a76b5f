#include "ShortcutManager.h"

#include "core/Accelerator.h"
#include "core/FixedTexts.h"
#include "core/Logging.h"
#include "core/QuotedText.h"

namespace tovik {
namespace {

bool isDefault(const QString& accelerator) {
    return acceleratorKeyText(accelerator) == ShortcutManager::kDefaultAccelerator;
}

// A plain key grabbed on the root window reaches no other application.
Status refuseTypingKey(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    if (!parsed || !grabsTypingKey(parsed.value()))
        return Status::ok();
    return Error{QStringLiteral("shortcut \"%1\" needs Ctrl, Alt or Super: without them it would "
                                "take its key from every application")
                     .arg(quotedText(accelerator))};
}

void logInitFailure(const QString& error) {
    qCWarning(lcConsole).noquote() << QStringLiteral("Failed to initialize shortcut: ") + error;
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
    // Asked for the default while it stands in: it is already in force, and
    // from now on for its own sake.
    if (m_standIn && isDefault(accelerator)) {
        m_standIn.reset();
        m_actions[acceleratorKeyText(accelerator)] = std::move(action);
        return Status::ok();
    }
    Status result = refuseTypingKey(accelerator);
    if (result && m_service.isRegistered(accelerator)) {
        qCInfo(lcConsole).noquote()
            << QStringLiteral("Shortcut already registered: ") + quotedText(accelerator);
        result = Error{fixed::kShortcutTaken};
    } else if (result) {
        result = m_service.registerShortcut(accelerator);
    }
    if (!result) {
        qCWarning(lcConsole).noquote() << result.error();
        return result;
    }
    m_actions[acceleratorKeyText(accelerator)] = std::move(action);
    return result;
}

void ShortcutManager::unregisterShortcut(const QString& requested) {
    QString accelerator = requested;
    if (m_standIn && *m_standIn == requested) {
        m_standIn.reset();
        accelerator = kDefaultAccelerator;
    }
    if (!m_service.isRegistered(accelerator))
        return;
    if (Status done = m_service.unregisterShortcut(accelerator); !done) {
        qCWarning(lcConsole).noquote()
            << QStringLiteral("Failed to unregister shortcut: ") + done.error();
        return;
    }
    m_actions.erase(acceleratorKeyText(accelerator));
    qCInfo(lcConsole).noquote() << QStringLiteral("Unregistered shortcut: ") +
                                       quotedText(accelerator);
}

ShortcutManager::Fallback ShortcutManager::initShortcut(const QString& storedAccelerator) {
    return initShortcut(Result<QString>(storedAccelerator));
}

ShortcutManager::Fallback ShortcutManager::initShortcut(const Result<QString>& storedAccelerator) {
    if (!storedAccelerator) {
        logInitFailure(storedAccelerator.error());
        return Fallback::NotTried;
    }
    const QString& stored = storedAccelerator.value();
    const QString wanted = stored.isEmpty() ? kDefaultAccelerator : stored;
    const Status result = registerShortcut(wanted, m_action);
    if (result)
        return Fallback::NotTried;
    logInitFailure(result.error());
    // An earlier registration still in force needs no stand-in, and the
    // default cannot stand in for itself.
    if (m_service.isRegistered(wanted) || isDefault(wanted))
        return Fallback::NotTried;
    return fallBack(stored);
}

ShortcutManager::Fallback ShortcutManager::fallBack(const QString& stored) {
    if (!registerShortcut(kDefaultAccelerator, m_action)) {
        qCWarning(lcConsole).noquote()
            << QStringLiteral("No drawing shortcut: neither \"%1\" nor %2 can be used")
                   .arg(quotedText(stored), kDefaultAccelerator);
        return Fallback::Failed;
    }
    m_standIn = stored;
    qCWarning(lcConsole).noquote()
        << QStringLiteral("Drawing shortcut \"%1\" cannot be used; %2 stands in for it")
               .arg(quotedText(stored), kDefaultAccelerator);
    return Fallback::InForce;
}

// Only the release fires: holding the keys does nothing until they are let go.
void ShortcutManager::onShortcutEvent(const QString& accelerator, ShortcutState state) {
    if (state == ShortcutState::Pressed)
        return;
    const auto it = m_actions.find(acceleratorKeyText(accelerator));
    if (it == m_actions.end() || !it->second)
        return;
    const Action action = it->second; // the action may move the registration
    action();
}

} // namespace tovik
