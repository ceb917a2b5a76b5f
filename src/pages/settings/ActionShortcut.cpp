#include "ActionShortcut.h"

#include "core/Logging.h"
#include "pages/shared/ShortcutManager.h"

namespace tovik {

ActionShortcut::ActionShortcut(ShortcutManager& shortcuts, std::function<void()> action,
                               QString what)
    : m_shortcuts(shortcuts), m_action(std::move(action)), m_what(std::move(what)) {}

void ActionShortcut::init(const QString& stored) {
    if (stored.isEmpty())
        return;
    if (const Status registered = m_shortcuts.registerShortcut(stored, m_action); !registered)
        qCWarning(lcConsole).noquote() << QStringLiteral("Failed to initialize %1 shortcut:")
                                              .arg(m_what)
                                       << registered.error();
}

Status ActionShortcut::move(const QString& previous, const QString& next) {
    if (!next.isEmpty()) {
        if (Status registered = m_shortcuts.registerShortcut(next, m_action); !registered)
            return registered;
    }
    if (!previous.isEmpty())
        m_shortcuts.unregisterShortcut(previous);
    return Status::ok();
}

} // namespace tovik
