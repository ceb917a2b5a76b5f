#pragma once
// The user's pause of the key echo, from the tray menu or its global
// shortcut. The host holds the keys back while paused; this side keeps the
// state for the tray's text and moves the shortcut's registration. The pause
// is not stored: every run starts with the echo on.

#include "ActionShortcut.h"

#include "core/Result.h"

#include <QObject>
#include <QString>

namespace tovik {

class HostBus;
class ShortcutManager;

class EchoPause : public QObject {
    Q_OBJECT
public:
    EchoPause(HostBus& bus, ShortcutManager& shortcuts, QObject* parent = nullptr);

    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    void toggle() { setPaused(!m_paused); }

    // Registers the stored shortcut at start-up, when there is one. Never
    // fails; a shortcut that cannot be had is logged.
    void initShortcut(const QString& stored);

    // Registers `next` (when not empty), then releases `previous`. Fails when
    // `next` cannot be registered, which leaves `previous` in force: taken by
    // this application already (the drawing shortcut), refused by the
    // service, or a plain typing key.
    Status moveShortcut(const QString& previous, const QString& next);

signals:
    void pausedChanged(bool paused);

private:
    HostBus& m_bus;
    ActionShortcut m_shortcut;
    bool m_paused = false;
};

} // namespace tovik
