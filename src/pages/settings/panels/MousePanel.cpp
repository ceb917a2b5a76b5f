#include "MousePanel.h"

#include "core/Logging.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/PointerHighlightRows.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tovik {

namespace {

using Ranges = MouseSettings::Ranges;
using Change = SectionChange<MouseSettings>;

constexpr int kTypeListMinWidth = 128; // 8rem
constexpr int kSliderWidth = 150;      // 9.375rem
constexpr double kRadiusStep = 1;      // logical pixels

// What the panel shows for a stored field that is missing or unusable: the
// defaults, but for the switch, which a stored value other than yes leaves off.
MouseSettings shownForUnusable() {
    MouseSettings shown;
    shown.enableClickEffect = false;
    return shown;
}

} // namespace

MousePanel::MousePanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    m_enabled = new ToggleSwitch;
    m_enabled->setObjectName(QStringLiteral("mouse.enableClickEffect"));
    m_enabled->setAccessibleName(QStringLiteral("mouse.enableClickEffect"));

    m_type = new ChoiceBox;
    m_type->setObjectName(QStringLiteral("mouse.clickEffectType"));
    m_type->setAccessibleName(QStringLiteral("mouse.clickEffectType"));
    m_type->setAccessibleDescription(QStringLiteral("click-effect-type-select"));
    m_type->setMinimumWidth(kTypeListMinWidth);
    for (const QString& name : choiceNames<ClickEffectType>())
        m_type->addItem(text(QStringLiteral("mouse.effects.") + name));

    m_scale = {&MouseSettings::scale, Ranges::scale, kFactorStep, "mouse.messages.scaleUpdated"};
    m_speed = {&MouseSettings::speed, Ranges::speed, kFactorStep, "mouse.messages.speedUpdated"};
    m_radius = {&MouseSettings::highlightRadius, Ranges::highlightRadius, kRadiusStep,
                "mouse.messages.highlightRadiusUpdated", false};
    m_highlight = new PointerHighlightRows(ctx, this);

    auto* card = new SettingsCard(this);
    card->addRow(new SettingRow(text(QStringLiteral("mouse.enableClickEffect")), m_enabled));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.clickEffectType")), m_type));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.scale")), buildFactor(m_scale)));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.speed")), buildFactor(m_speed)));
    card->addRow(m_highlight->highlightRow());
    card->addRow(m_highlight->colourRow());
    card->addRow(new SettingRow(text(QStringLiteral("mouse.highlightRadius")),
                                buildFactor(m_radius)));
    if (QWidget* shortcut = m_highlight->shortcutRow())
        card->addRow(shortcut);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePanelHeading(text(QStringLiteral("mouse.title")), this));
    column->addWidget(card);
    column->addStretch(1);

    // The defaults, until the stored values replace them.
    showSettings(MouseSettings());
    load();

    connect(m_enabled, &ToggleSwitch::toggled, this, &MousePanel::onEnabledToggled);
    connect(m_type, &ChoiceBox::choiceChanged, this, &MousePanel::onTypeChosen);
    for (FactorControls* factor : {&m_scale, &m_speed, &m_radius}) {
        connect(factor->slider, &ValueSlider::valueChanged, this, [this, factor](double value) {
            showFactor(*factor, factor->range.clamp(value, value));
        });
        connect(factor->slider, &ValueSlider::released, this,
                [this, factor](double value) { onFactorCommitted(*factor, value); });
        connect(factor->number, &NumberField::textValueChanged, this,
                [this, factor](std::optional<double> value) { onFactorTyped(*factor, value); });
        connect(factor->number, &NumberField::committed, this,
                [this, factor](std::optional<double> value) { onFactorCommitted(*factor, value); });
    }
    // Another route (the spotlight's shortcut, the tray) may store the section
    // while the panel is open; what the panel stored itself shows already.
    connect(&m_ctx.settings, &SettingsModel::mouseChanged, this, &MousePanel::load);
    logControlGeometry(this);
}

// Going away is a way of leaving too: the controls commit what they hold
// while the panel can still store it, not from the base class's destructor.
MousePanel::~MousePanel() { hide(); }

QWidget* MousePanel::buildFactor(FactorControls& factor) {
    const QString key =
        QStringLiteral("mouse.") + QLatin1String(MouseSettings::keyOf(factor.value));
    auto* pair = new QWidget;
    pair->setObjectName(key);
    factor.slider = new ValueSlider(factor.range.min, factor.range.max, factor.step, pair);
    factor.slider->setFixedWidth(kSliderWidth);
    factor.slider->setObjectName(key + QStringLiteral(".slider"));
    factor.slider->setAccessibleName(key);
    factor.number = new NumberField(factor.range.min, factor.range.max, factor.step, pair);
    factor.number->setObjectName(key + QStringLiteral(".field"));
    factor.number->setAccessibleName(key);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(factor.slider);
    row->addWidget(factor.number);
    return pair;
}

QString MousePanel::text(const QString& key) const {
    return m_ctx.catalogue.translate(key);
}

void MousePanel::load() {
    const Result<MouseSettings> mouse =
        m_ctx.settings.sectionAsStored<MouseSettings>(shownForUnusable());
    if (!mouse) {
        qCWarning(lcConsole).noquote() << "加载鼠标设置失败:" << mouse.error();
        m_ctx.notifier.notify(text(QStringLiteral("mouse.messages.loadFailed")), Severity::Error);
        return;
    }
    showSettings(mouse.value());
}

// The numbers as given: a field shows what the file holds, its slider keeps
// to its own range. An effect type the list does not know shows none.
void MousePanel::showSettings(const MouseSettings& mouse) {
    showEnabled(mouse.enableClickEffect);
    m_typeShown = mouse.clickEffectType;
    const bool listed = std::size_t(m_typeShown) < choiceCount<ClickEffectType>();
    m_type->setCurrentIndex(listed ? int(m_typeShown) : -1);
    showFactor(m_scale, mouse.scale);
    showFactor(m_speed, mouse.speed);
    showFactor(m_radius, mouse.highlightRadius);
    m_highlight->showSettings(mouse);
}

void MousePanel::showEnabled(bool enabled) {
    const QSignalBlocker quiet(m_enabled);
    m_enabled->setChecked(enabled);
    m_type->setEnabled(enabled);
}

void MousePanel::showFactor(FactorControls& factor, double value) {
    factor.slider->setValue(value);
    factor.number->showValue(value);
}

Status MousePanel::saveSwitchAndType(bool enabled) {
    Change change;
    change.set(&MouseSettings::enableClickEffect, enabled);
    // A type the list does not know stays as the file holds it.
    if (m_typeShown != ClickEffectType::Unknown)
        change.set(&MouseSettings::clickEffectType, m_typeShown);
    return m_ctx.settings.update(change);
}

void MousePanel::reportSaveFailure(const QString& error) {
    qCWarning(lcConsole).noquote() << "保存设置失败:" << error;
    m_ctx.notifier.notify(text(QStringLiteral("mouse.messages.saveFailed")), Severity::Error);
}

void MousePanel::onEnabledToggled(bool enabled) {
    m_type->setEnabled(enabled);
    const Status saved = saveSwitchAndType(enabled);
    if (!saved) {
        reportSaveFailure(saved.error());
        showEnabled(!enabled);
        return;
    }
    m_ctx.notifier.notify(text(enabled ? QStringLiteral("mouse.messages.enabled")
                                       : QStringLiteral("mouse.messages.disabled")),
                          Severity::Success);
}

void MousePanel::onTypeChosen(int index) {
    if (index < 0 || std::size_t(index) >= choiceCount<ClickEffectType>())
        return;
    m_typeShown = ClickEffectType(index);
    const Status saved = saveSwitchAndType(m_enabled->isChecked());
    if (!saved) {
        reportSaveFailure(saved.error());
        return;
    }
    const QString label = text(QStringLiteral("mouse.effects.") + choiceName(m_typeShown));
    m_ctx.notifier.notify(
        m_ctx.catalogue.translate(QStringLiteral("mouse.messages.typeChanged"), {{"type", label}}),
        Severity::Success);
}

void MousePanel::onFactorTyped(FactorControls& factor, std::optional<double> value) {
    if (!value)
        return;
    const double clamped = factor.range.clamp(*value, *value);
    factor.slider->setValue(clamped);
    // A number in range stays as typed, so "2." can still become "2.5".
    if (clamped != *value && (*value > factor.range.max || factor.snapsUpWhileTyping))
        factor.number->showValue(clamped);
}

void MousePanel::onFactorCommitted(FactorControls& factor, std::optional<double> value) {
    if (!value) {
        // A lone "." stores nothing; the field shows the number it had again.
        factor.number->showValue(factor.slider->value());
        return;
    }
    const double clamped = factor.range.clamp(*value, *value);
    showFactor(factor, clamped);
    const Status saved = m_ctx.settings.update(Change().set(factor.value, clamped));
    if (saved) {
        m_ctx.notifier.notify(text(QLatin1String(factor.updatedKey)), Severity::Success);
        return;
    }
    reportSaveFailure(saved.error());
    if (const Result<MouseSettings> stored = m_ctx.settings.sectionAsStored<MouseSettings>())
        showFactor(factor, stored.value().*factor.value);
}

} // namespace tovik
