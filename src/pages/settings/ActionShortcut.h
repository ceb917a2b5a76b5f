#pragma once
// An optional global shortcut of the settings page that runs one action at
// each release: the echo's pause, the spotlight, the zoom, the break timer.
// Its accelerator is stored in the settings; an empty one means no shortcut.

#include "core/Result.h"

#include <QString>

#include <functional>

namespace tovik {

class ShortcutManager;

class ActionShortcut {
public:
    // `what` names the shortcut in the log ("pause", "spotlight").
    ActionShortcut(ShortcutManager& shortcuts, std::function<void()> action, QString what);

    // Registers the stored shortcut at start-up, when there is one. Never
    // fails; a shortcut that cannot be had is logged.
    void init(const QString& stored);

    // Registers `next` (when not empty), then releases `previous`. Fails when
    // `next` cannot be registered, which leaves `previous` in force: taken by
    // this application already (the drawing shortcut), refused by the
    // service, or a plain typing key.
    Status move(const QString& previous, const QString& next);

private:
    ShortcutManager& m_shortcuts;
    std::function<void()> m_action;
    QString m_what;
};

} // namespace tovik
