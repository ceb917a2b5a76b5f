#include "SpotlightToggle.h"

#include "core/Logging.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

namespace tovik {

SpotlightToggle::SpotlightToggle(SettingsModel& settings, ShortcutManager& shortcuts,
                                 QObject* parent)
    : QObject(parent), m_settings(settings),
      m_shortcut(shortcuts, [this] { toggle(); }, QStringLiteral("spotlight")) {
    if (const Result<MouseSettings> mouse = m_settings.section<MouseSettings>())
        follow(mouse.value().pointerHighlight);
    connect(&m_settings, &SettingsModel::mouseChanged, this,
            [this](const MouseSettings& mouse) { follow(mouse.pointerHighlight); });
}

void SpotlightToggle::toggle() {
    // The store, not the copy here, says what is in force: a change that has
    // not reached this page yet is toggled from.
    const Result<MouseSettings> stored = m_settings.section<MouseSettings>();
    if (!stored) {
        qCWarning(lcConsole).noquote() << "Failed to switch the spotlight:" << stored.error();
        return;
    }
    const PointerHighlight next =
        toggledSpotlight(stored.value().pointerHighlight, m_beforeSpotlight);
    const Status saved = m_settings.update(
        SectionChange<MouseSettings>().set(&MouseSettings::pointerHighlight, next));
    if (!saved)
        qCWarning(lcConsole).noquote() << "Failed to switch the spotlight:" << saved.error();
}

void SpotlightToggle::follow(PointerHighlight highlight) {
    if (highlight != PointerHighlight::Spotlight)
        m_beforeSpotlight = highlight;
    const bool wasOn = isOn();
    m_current = highlight;
    if (isOn() != wasOn)
        emit switched(isOn());
}

} // namespace tovik
