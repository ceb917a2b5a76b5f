#pragma once
// Starts the break timer from its global shortcut and the tray menu: the
// host shows it on the board under the pointer.

#include "ActionShortcut.h"

#include "core/Result.h"

#include <QString>

namespace tovik {

class HostBus;
class ShortcutManager;

class BreakTimerStart {
public:
    BreakTimerStart(HostBus& bus, ShortcutManager& shortcuts);

    void start();

    // As the spotlight's: the stored shortcut at start-up, and moving it.
    void initShortcut(const QString& stored) { m_shortcut.init(stored); }
    Status moveShortcut(const QString& previous, const QString& next) {
        return m_shortcut.move(previous, next);
    }

private:
    HostBus& m_bus;
    ActionShortcut m_shortcut;
};

} // namespace tovik
