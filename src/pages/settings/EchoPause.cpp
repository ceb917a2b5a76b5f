#include "EchoPause.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

namespace tovik {

EchoPause::EchoPause(HostBus& bus, ShortcutManager& shortcuts, QObject* parent)
    : QObject(parent), m_bus(bus),
      m_shortcut(shortcuts, [this] { toggle(); }, QStringLiteral("pause")) {}

void EchoPause::setPaused(bool paused) {
    if (paused == m_paused)
        return;
    const Result<Nothing> done = m_bus.invokeSync(commands::setEchoPaused, EchoPauseRequest{paused});
    if (!done) {
        qCWarning(lcConsole).noquote() << "Failed to pause key echo:" << done.error();
        return;
    }
    m_paused = paused;
    emit pausedChanged(paused);
}

void EchoPause::initShortcut(const QString& stored) { m_shortcut.init(stored); }

Status EchoPause::moveShortcut(const QString& previous, const QString& next) {
    return m_shortcut.move(previous, next);
}

} // namespace tovik
