#pragma once
// What an action's shortcut recorder on the Drawing panel may not take: the
// stored shortcuts of the other actions, registered or not.

#include "core/Result.h"
#include "pages/shared/Settings.h"

#include <QStringList>

namespace tovik {

class SettingsModel;

// The stored shortcuts of the actions other than the one `own` names
// (drawing mode, the spotlight, the echo's pause, the zoom, the timer); the
// drawing shortcut's default when it is unset.
QStringList otherActionShortcuts(const Settings& settings, QString DrawingSettings::*own);

// The refusal when `next` is one of those ("alt+`" and "Alt+`" are one
// shortcut); success for none, or for an empty `next`.
Status refuseOtherActionShortcut(SettingsModel& settings, QString DrawingSettings::*own,
                                 const QString& next);

} // namespace tovik
