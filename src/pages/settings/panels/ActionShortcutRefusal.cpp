#include "ActionShortcutRefusal.h"

#include "core/Accelerator.h"
#include "core/FixedTexts.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/ShortcutManager.h"

namespace tovik {

QStringList otherActionShortcuts(const Settings& settings, QString DrawingSettings::*own) {
    const QString& toggle = settings.drawing.toggleShortcut;
    QStringList shortcuts{
        toggle.isEmpty() ? ShortcutManager::kDefaultAccelerator : toggle,
        settings.mouse.spotlightShortcut,
        settings.keyboard.pauseEchoShortcut,
    };
    for (QString DrawingSettings::*action : {&DrawingSettings::zoomShortcut,
                                             &DrawingSettings::timerShortcut})
        if (action != own)
            shortcuts << settings.drawing.*action;
    shortcuts.removeAll(QString());
    return shortcuts;
}

Status refuseOtherActionShortcut(SettingsModel& settings, QString DrawingSettings::*own,
                                 const QString& next) {
    if (next.isEmpty())
        return Status::ok();
    const Result<Settings> stored = settings.settings();
    if (!stored)
        return Error{stored.error()};
    for (const QString& taken : otherActionShortcuts(stored.value(), own))
        if (acceleratorKeyText(taken) == acceleratorKeyText(next))
            return Error{fixed::kShortcutTaken};
    return Status::ok();
}

} // namespace tovik
