#pragma once
// Switches the spotlight on and off from its global shortcut and the tray
// menu, without the settings window.
//
// The switch is the stored "pointerHighlight" itself: switching on stores
// "spotlight", switching off stores the highlight that was in force before
// it ("halo" or "off"), so the Mouse panel, the boards and the host all
// follow the one stored value. What was in force before is remembered for
// the run only; a run that starts with the spotlight on switches it off to
// "off".

#include "ActionShortcut.h"

#include "core/Result.h"
#include "pages/shared/PointerHighlight.h"

#include <QObject>
#include <QString>

namespace tovik {

class SettingsModel;
class ShortcutManager;
struct MouseSettings;

class SpotlightToggle : public QObject {
    Q_OBJECT
public:
    SpotlightToggle(SettingsModel& settings, ShortcutManager& shortcuts, QObject* parent = nullptr);

    bool isOn() const { return m_current == PointerHighlight::Spotlight; }
    // Stores the toggled highlight; a failure is logged and changes nothing.
    void toggle();

    // As EchoPause's: the stored shortcut at start-up, and moving it.
    void initShortcut(const QString& stored) { m_shortcut.init(stored); }
    Status moveShortcut(const QString& previous, const QString& next) {
        return m_shortcut.move(previous, next);
    }

signals:
    // The spotlight went on or off, whoever stored it.
    void switched(bool on);

private:
    void follow(PointerHighlight highlight);

    SettingsModel& m_settings;
    ActionShortcut m_shortcut;
    PointerHighlight m_current = PointerHighlight::Off;
    PointerHighlight m_beforeSpotlight = PointerHighlight::Off;
};

} // namespace tovik
