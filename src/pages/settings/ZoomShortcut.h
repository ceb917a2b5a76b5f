#pragma once
// The still zoom's global shortcut: at each release the host zooms the
// board under the pointer in, or the zoomed board out.

#include "ActionShortcut.h"

#include "core/Result.h"

#include <QString>

namespace tovik {

class HostBus;
class ShortcutManager;

class ZoomShortcut {
public:
    ZoomShortcut(HostBus& bus, ShortcutManager& shortcuts);

    // As EchoPause's: the stored shortcut at start-up, and moving it.
    void initShortcut(const QString& stored) { m_shortcut.init(stored); }
    Status moveShortcut(const QString& previous, const QString& next) {
        return m_shortcut.move(previous, next);
    }

    // What the shortcut and the tray's item do.
    static void trigger(HostBus& bus);

private:
    ActionShortcut m_shortcut;
};

} // namespace tovik
