#include "BreakTimerRows.h"

#include "core/Logging.h"
#include "pages/settings/ActionShortcut.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/panels/ActionShortcutRefusal.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/panels/ShortcutSave.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"

#include <cmath>

namespace tovik {
namespace {

constexpr double kMinutesStep = 1;

template <class T> QString qualified(T DrawingSettings::*field) {
    return QStringLiteral("drawing.") + QLatin1String(DrawingSettings::keyOf(field));
}

// A control named for scripts and for assistive technology alike.
template <class Control> Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
    return control;
}

} // namespace

BreakTimerRows::BreakTimerRows(PanelContext& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

// The same recorder and rules as the drawing shortcut's.
QWidget* BreakTimerRows::shortcutRow() {
    if (!m_ctx.breakTimer)
        return nullptr;
    const QString name = qualified(&DrawingSettings::timerShortcut);
    m_shortcut =
        named(new ShortcutRecorder(m_ctx.notifier, m_ctx.catalogue, m_ctx.platform.system()), name);
    connect(m_shortcut, &ShortcutRecorder::changed, this, &BreakTimerRows::saveShortcut);
    return new SettingRow(m_ctx.catalogue.translate(name), m_shortcut);
}

QWidget* BreakTimerRows::minutesRow() {
    const QString name = qualified(&DrawingSettings::timerMinutes);
    const NumberRange range = DrawingSettings::Ranges::timerMinutes;
    m_minutes = named(new NumberField(range.min, range.max, kMinutesStep), name);
    connect(m_minutes, &NumberField::committed, this, &BreakTimerRows::commitMinutes);
    return new SettingRow(m_ctx.catalogue.translate(name), m_minutes);
}

void BreakTimerRows::showSettings(const DrawingSettings& drawing) {
    if (m_shortcut)
        m_shortcut->setValue(drawing.timerShortcut);
    if (m_minutes)
        m_minutes->showValue(drawing.timerMinutes);
}

void BreakTimerRows::saveShortcut(const QString& accelerator) {
    saveActionShortcut(
        m_ctx, *m_shortcut, &DrawingSettings::timerShortcut,
        [this](const QString& previous, const QString& next) -> Status {
            if (const Status refused =
                    refuseOtherActionShortcut(m_ctx.settings, &DrawingSettings::timerShortcut, next);
                !refused)
                return refused;
            return m_ctx.breakTimer->move(previous, next);
        },
        accelerator,
        {"drawing.messages.timerSaveFailed", "drawing.messages.timerShortcutFailed",
         "drawing.messages.timerShortcutUpdated"});
}

// Whole minutes within the range; a text that is no number stores nothing.
void BreakTimerRows::commitMinutes(std::optional<double> value) {
    if (!value)
        return;
    const NumberRange range = DrawingSettings::Ranges::timerMinutes;
    const double committed = std::round(range.clamp(*value, DrawingSettings().timerMinutes));
    m_minutes->showValue(committed);
    const Status saved = m_ctx.settings.update(
        SectionChange<DrawingSettings>().set(&DrawingSettings::timerMinutes, committed));
    if (saved) {
        m_ctx.notifier.notify(
            m_ctx.catalogue.translate(QStringLiteral("drawing.messages.timerMinutesUpdated")),
            Severity::Success);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    m_ctx.notifier.notify(
        m_ctx.catalogue.translate(QStringLiteral("drawing.messages.timerSaveFailed")),
        Severity::Error);
}

} // namespace tovik
