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
#include "pages/shared/Catalogue.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace tovik {

namespace {

using Keys = MouseSettings::Keys;

constexpr int kTypeListMinWidth = 128; // 8rem
constexpr int kSliderWidth = 150;      // 9.375rem

} // namespace

const QStringList& MousePanel::effectNames() {
    static const QStringList names = {QStringLiteral("ripple"), QStringLiteral("firework"),
                                      QStringLiteral("spiral"), QStringLiteral("circleStroke"),
                                      QStringLiteral("rectStroke")};
    return names;
}

double MousePanel::clampFactor(double value) {
    return std::clamp(value, kMinFactor, kMaxFactor);
}

MousePanel::MousePanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_typeName(effectNames().first()) {
    m_enabled = new ToggleSwitch;
    m_enabled->setObjectName(QStringLiteral("mouse.enableClickEffect"));
    m_enabled->setAccessibleName(QStringLiteral("mouse.enableClickEffect"));

    m_type = new ChoiceBox;
    m_type->setObjectName(QStringLiteral("mouse.clickEffectType"));
    m_type->setAccessibleName(QStringLiteral("mouse.clickEffectType"));
    m_type->setAccessibleDescription(QStringLiteral("click-effect-type-select"));
    m_type->setMinimumWidth(kTypeListMinWidth);
    for (const QString& name : effectNames())
        m_type->addItem(text(QStringLiteral("mouse.effects.") + name));

    m_scale = {Keys::scale, "mouse.messages.scaleUpdated", nullptr, nullptr};
    m_speed = {Keys::speed, "mouse.messages.speedUpdated", nullptr, nullptr};

    auto* card = new SettingsCard(this);
    card->addRow(new SettingRow(text(QStringLiteral("mouse.enableClickEffect")), m_enabled));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.clickEffectType")), m_type));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.scale")), buildFactor(m_scale)));
    card->addRow(new SettingRow(text(QStringLiteral("mouse.speed")), buildFactor(m_speed)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePanelHeading(text(QStringLiteral("mouse.title")), this));
    column->addWidget(card);
    column->addStretch(1);

    // The initial values, until the stored ones replace them.
    showEnabled(true);
    m_type->setCurrentIndex(0);
    showFactor(m_scale, 1);
    showFactor(m_speed, 1);
    load();

    connect(m_enabled, &ToggleSwitch::toggled, this, &MousePanel::onEnabledToggled);
    connect(m_type, &ChoiceBox::choiceChanged, this, &MousePanel::onTypeChosen);
    for (FactorControls* factor : {&m_scale, &m_speed}) {
        connect(factor->slider, &ValueSlider::valueChanged, this,
                [this, factor](double value) { showFactor(*factor, clampFactor(value)); });
        connect(factor->slider, &ValueSlider::released, this,
                [this, factor](double value) { onFactorCommitted(*factor, value); });
        connect(factor->number, &NumberField::textValueChanged, this,
                [this, factor](std::optional<double> value) { onFactorTyped(*factor, value); });
        connect(factor->number, &NumberField::committed, this,
                [this, factor](std::optional<double> value) { onFactorCommitted(*factor, value); });
    }
    logControlGeometry(this);
}

// Going away is a way of leaving too: the controls commit what they hold
// while the panel can still store it, not from the base class's destructor.
MousePanel::~MousePanel() { hide(); }

QWidget* MousePanel::buildFactor(FactorControls& factor) {
    const QString key = QStringLiteral("mouse.") + QLatin1String(factor.field);
    auto* pair = new QWidget;
    pair->setObjectName(key);
    factor.slider = new ValueSlider(kMinFactor, kMaxFactor, kFactorStep, pair);
    factor.slider->setFixedWidth(kSliderWidth);
    factor.slider->setObjectName(key + QStringLiteral(".slider"));
    factor.slider->setAccessibleName(key);
    factor.number = new NumberField(kMinFactor, kMaxFactor, kFactorStep, pair);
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
    const Result<Json> record = m_ctx.settings.loadSettings();
    if (!record) {
        qCWarning(lcConsole).noquote() << "加载鼠标设置失败:" << record.error();
        m_ctx.notifier.notify(text(QStringLiteral("mouse.messages.loadFailed")), Severity::Error);
        return;
    }
    const Json mouse = record.value().value(Settings::Keys::mouse, Json::object());
    showEnabled(booleanMember(mouse, Keys::enableClickEffect).value_or(false));

    const QString type = textMember(mouse, Keys::clickEffectType).value_or(QString());
    m_typeName = type.isEmpty() ? effectNames().first() : type;
    m_type->setCurrentIndex(int(effectNames().indexOf(m_typeName)));

    showFactor(m_scale, numberMember(mouse, Keys::scale).value_or(1));
    showFactor(m_speed, numberMember(mouse, Keys::speed).value_or(1));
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

Status MousePanel::saveMouse(const std::function<void(Json& mouse)>& change) {
    const Result<Json> record = m_ctx.settings.loadSettings();
    if (!record)
        return record.status();
    Json mouse = record.value().value(Settings::Keys::mouse, Json::object());
    change(mouse);
    Json partial = Json::object();
    partial[Settings::Keys::mouse] = std::move(mouse);
    return m_ctx.settings.updateSettings(partial).status();
}

void MousePanel::reportSaveFailure(const QString& error) {
    qCWarning(lcConsole).noquote() << "保存设置失败:" << error;
    m_ctx.notifier.notify(text(QStringLiteral("mouse.messages.saveFailed")), Severity::Error);
}

void MousePanel::onEnabledToggled(bool enabled) {
    m_type->setEnabled(enabled);
    const Status saved = saveMouse([&](Json& mouse) {
        mouse[Keys::enableClickEffect] = enabled;
        mouse[Keys::clickEffectType] = m_typeName.toStdString();
    });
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
    if (index < 0 || index >= effectNames().size())
        return;
    m_typeName = effectNames().at(index);
    const bool enabled = m_enabled->isChecked();
    const Status saved = saveMouse([&](Json& mouse) {
        mouse[Keys::enableClickEffect] = enabled;
        mouse[Keys::clickEffectType] = m_typeName.toStdString();
    });
    if (!saved) {
        reportSaveFailure(saved.error());
        return;
    }
    const QString label = text(QStringLiteral("mouse.effects.") + m_typeName);
    m_ctx.notifier.notify(
        m_ctx.catalogue.translate(QStringLiteral("mouse.messages.typeChanged"), {{"type", label}}),
        Severity::Success);
}

void MousePanel::onFactorTyped(FactorControls& factor, std::optional<double> value) {
    if (!value)
        return;
    const double clamped = clampFactor(*value);
    factor.slider->setValue(clamped);
    // A number in range stays as typed, so "2." can still become "2.5".
    if (clamped != *value)
        factor.number->showValue(clamped);
}

void MousePanel::onFactorCommitted(FactorControls& factor, std::optional<double> value) {
    if (!value) {
        // A lone "." stores nothing; the field shows the number it had again.
        factor.number->showValue(factor.slider->value());
        return;
    }
    const double clamped = clampFactor(*value);
    showFactor(factor, clamped);
    const Status saved =
        saveMouse([&](Json& mouse) { mouse[factor.field] = settingsNumber(clamped); });
    if (saved) {
        m_ctx.notifier.notify(text(QLatin1String(factor.updatedKey)), Severity::Success);
        return;
    }
    reportSaveFailure(saved.error());
    const Result<Json> record = m_ctx.settings.loadSettings();
    if (record)
        showFactor(factor, numberMember(record.value().value(Settings::Keys::mouse, Json::object()),
                                        factor.field)
                               .value_or(1));
}

} // namespace tovik
