#include "EchoPause.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "pages/shared/ShortcutManager.h"

namespace tovik {

EchoPause::EchoPause(HostBus& bus, ShortcutManager& shortcuts, QObject* parent)
    : QObject(parent), m_bus(bus), m_shortcuts(shortcuts) {}

void EchoPause::setPaused(bool paused) {
    if (paused == m_paused)
        return;
    const CommandResult done =
        m_bus.invokeSync(commands::setEchoPaused, Json{{"paused", paused}});
    if (!done) {
        qCWarning(lcConsole).noquote() << "Failed to pause key echo:" << done.error();
        return;
    }
    m_paused = paused;
    emit pausedChanged(paused);
}

void EchoPause::initShortcut(const QString& stored) {
    if (stored.isEmpty())
        return;
    if (const Status registered = m_shortcuts.registerShortcut(stored, [this] { toggle(); });
        !registered)
        qCWarning(lcConsole).noquote()
            << "Failed to initialize pause shortcut:" << registered.error();
}

Status EchoPause::moveShortcut(const QString& previous, const QString& next) {
    if (!next.isEmpty()) {
        if (Status registered = m_shortcuts.registerShortcut(next, [this] { toggle(); });
            !registered)
            return registered;
    }
    if (!previous.isEmpty())
        m_shortcuts.unregisterShortcut(previous);
    return Status::ok();
}

} // namespace tovik
