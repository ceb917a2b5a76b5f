#include "PointerHighlightRows.h"

#include "core/Logging.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/SpotlightToggle.h"
#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/panels/ShortcutSave.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/PointerHighlight.h"
#include "pages/shared/SettingsModel.h"

namespace tovik {
namespace {

using Change = SectionChange<MouseSettings>;

constexpr int kChoiceMinWidth = 128; // as the effect list

template <class T> QString qualified(T MouseSettings::*field) {
    return QStringLiteral("mouse.") + QLatin1String(MouseSettings::keyOf(field));
}

// A control named for scripts and for assistive technology alike.
template <class Control> Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
    return control;
}

} // namespace

PointerHighlightRows::PointerHighlightRows(PanelContext& ctx, QObject* parent)
    : QObject(parent), m_ctx(ctx) {}

QString PointerHighlightRows::text(const QString& key) const {
    return m_ctx.catalogue.translate(key);
}

QWidget* PointerHighlightRows::highlightRow() {
    const QString name = qualified(&MouseSettings::pointerHighlight);
    m_highlight = named(new ChoiceBox, name);
    m_highlight->setMinimumWidth(kChoiceMinWidth);
    // "mouse.pointerHighlight" lists "mouse.pointerHighlights.off", ...
    for (const QString& value : choiceNames<PointerHighlight>())
        m_highlight->addItem(text(name + QStringLiteral("s.") + value));
    connect(m_highlight, &ChoiceBox::choiceChanged, this, &PointerHighlightRows::choose);
    return new SettingRow(text(name), m_highlight);
}

QWidget* PointerHighlightRows::colourRow() {
    const QString name = qualified(&MouseSettings::highlightColor);
    m_colour = named(new ColourButton, name);
    // Stored once the picker closes: the boards take the colour from there.
    connect(m_colour, &ColourButton::pickerClosed, this, &PointerHighlightRows::commitColour);
    return new SettingRow(text(name), m_colour);
}

// The same recorder and rules as the drawing shortcut's.
QWidget* PointerHighlightRows::shortcutRow() {
    if (!m_ctx.spotlight)
        return nullptr;
    const QString name = qualified(&MouseSettings::spotlightShortcut);
    m_shortcut =
        named(new ShortcutRecorder(m_ctx.notifier, m_ctx.catalogue, m_ctx.platform.system()), name);
    connect(m_shortcut, &ShortcutRecorder::changed, this, &PointerHighlightRows::saveShortcut);
    return new SettingRow(text(name), m_shortcut);
}

// A highlight this build does not know shows as off, as the boards read it.
void PointerHighlightRows::showSettings(const MouseSettings& mouse) {
    if (m_highlight)
        m_highlight->setCurrentIndex(int(mouse.pointerHighlight));
    if (m_colour)
        m_colour->setColourText(mouse.highlightColor);
    if (m_shortcut)
        m_shortcut->setValue(mouse.spotlightShortcut);
}

void PointerHighlightRows::choose(int index) {
    if (index < 0 || std::size_t(index) >= choiceCount<PointerHighlight>())
        return;
    reportSaved(m_ctx.settings.update(
                    Change().set(&MouseSettings::pointerHighlight, PointerHighlight(index))),
                "mouse.messages.highlightUpdated");
}

void PointerHighlightRows::commitColour() {
    reportSaved(
        m_ctx.settings.update(Change().set(&MouseSettings::highlightColor, m_colour->colourText())),
        "mouse.messages.highlightColorUpdated");
}

void PointerHighlightRows::reportSaved(const Status& saved, const char* messageKey) {
    if (saved) {
        m_ctx.notifier.notify(text(QLatin1String(messageKey)), Severity::Success);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    m_ctx.notifier.notify(text(QStringLiteral("mouse.messages.saveFailed")), Severity::Error);
}

void PointerHighlightRows::saveShortcut(const QString& accelerator) {
    saveActionShortcut(
        m_ctx, *m_shortcut, &MouseSettings::spotlightShortcut,
        [this](const QString& previous, const QString& next) {
            return m_ctx.spotlight->moveShortcut(previous, next);
        },
        accelerator,
        {"mouse.messages.saveFailed", "mouse.messages.spotlightShortcutFailed",
         "mouse.messages.spotlightShortcutUpdated"});
}

} // namespace tovik
