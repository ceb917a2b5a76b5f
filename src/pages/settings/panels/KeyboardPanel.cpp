#include "KeyboardPanel.h"

#include "core/Logging.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/controls/ConsoleStyle.h"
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
#include <cstdint>

namespace tovik {

namespace {

using Keys = KeyboardSettings::Keys;

constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 3;
constexpr double kScaleStep = 0.1;
constexpr double kMinOffset = -200;
constexpr double kMaxOffset = 200;
constexpr double kOffsetStep = 1;

// What the panel shows until the stored settings are read, and for a field
// the stored section lacks.
constexpr bool kInitialEcho = true;
constexpr double kInitialScale = 1;
constexpr double kInitialOffset = 0;
const QString kInitialFgColor = QStringLiteral("rgba(210,220,255,1.0)");
const QString kInitialBgColor = QStringLiteral("rgba(0,0,0,0.5)");

constexpr const char* kPreview = "preview";

QString qualified(const char* key) {
    return QStringLiteral("keyboard.") + QLatin1String(key);
}

} // namespace

KeyboardPanel::KeyboardPanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent),
      m_ctx(ctx), m_keyEcho{Keys::enableKeyboardEcho, "keyboard.messages.keyboardEnabled",
                            "keyboard.messages.keyboardDisabled"},
      m_clickEcho{Keys::enableClickEcho, "keyboard.messages.clickEnabled",
                  "keyboard.messages.clickDisabled"},
      m_scale{Keys::scale, kInitialScale, true}, m_offsetX{Keys::offsetX, kInitialOffset, false},
      m_offsetY{Keys::offsetY, kInitialOffset, false},
      m_fgColor{Keys::fgColor,
                "更新字体颜色失败:", "保存字体颜色失败:", "keyboard.messages.fgColorUpdated"},
      m_bgColor{Keys::bgColor,
                "更新背景颜色失败:", "保存背景颜色失败:", "keyboard.messages.bgColorUpdated"} {
    auto* card = new SettingsCard(this);
    card->addRow(switchRow(m_keyEcho));
    card->addRow(switchRow(m_clickEcho));
    card->addRow(scaleRow());
    card->addRow(offsetRow(m_offsetX));
    card->addRow(offsetRow(m_offsetY));
    card->addRow(colourRow(m_fgColor));
    card->addRow(colourRow(m_bgColor));
    m_fgColor.button->setColourText(kInitialFgColor);
    m_bgColor.button->setColourText(kInitialBgColor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePanelHeading(text("keyboard.title"), this));
    column->addWidget(card);
    column->addStretch(1);

    load();
}

// Going away is a way of leaving too: the controls commit what they hold
// while the panel can still store it, not from the base class's destructor.
KeyboardPanel::~KeyboardPanel() { hide(); }

void KeyboardPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    logControlGeometry(this);
}

QString KeyboardPanel::text(const char* key) const {
    return m_ctx.catalogue.translate(QLatin1String(key));
}

QWidget* KeyboardPanel::switchRow(EchoSwitch& echo) {
    echo.toggle = new ToggleSwitch;
    echo.toggle->setObjectName(qualified(echo.key));
    echo.toggle->setAccessibleName(qualified(echo.key));
    echo.toggle->setChecked(kInitialEcho);
    connect(echo.toggle, &ToggleSwitch::toggled, this,
            [this, &echo](bool on) { switchEcho(echo, on); });
    return new SettingRow(m_ctx.catalogue.translate(qualified(echo.key)), echo.toggle);
}

QWidget* KeyboardPanel::scaleRow() {
    m_scale.field = new NumberField(kMinScale, kMaxScale, kScaleStep);
    m_scale.field->setObjectName(qualified(m_scale.key));
    m_scale.field->setAccessibleName(qualified(m_scale.key));
    display(m_scale, kInitialScale);
    connect(m_scale.field, &NumberField::textValueChanged, this,
            [this](std::optional<double> value) { preview(m_scale, value, m_scale.field); });
    connect(m_scale.field, &NumberField::committed, this,
            [this](std::optional<double> value) { commit(m_scale, value); });
    return new SettingRow(m_ctx.catalogue.translate(qualified(m_scale.key)), m_scale.field);
}

// The label, a slider over the rest of the row, and a field for the number.
QWidget* KeyboardPanel::offsetRow(NumberSetting& offset) {
    const QString name = qualified(offset.key);
    offset.slider = new ValueSlider(kMinOffset, kMaxOffset, kOffsetStep);
    offset.slider->setObjectName(name);
    offset.slider->setAccessibleName(name);
    offset.field = new NumberField(kMinOffset, kMaxOffset, kOffsetStep);
    offset.field->setObjectName(name + QStringLiteral(".field"));
    offset.field->setAccessibleName(name);
    display(offset, kInitialOffset);

    connect(offset.slider, &ValueSlider::valueChanged, this,
            [this, &offset](double value) { preview(offset, value, offset.slider); });
    connect(offset.slider, &ValueSlider::released, this,
            [this, &offset](double value) { commit(offset, value); });
    connect(offset.field, &NumberField::textValueChanged, this,
            [this, &offset](std::optional<double> value) { preview(offset, value, offset.field); });
    connect(offset.field, &NumberField::committed, this,
            [this, &offset](std::optional<double> value) { commit(offset, value); });

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, consoleStyle::kSpacingUnit);
    layout->setSpacing(2 * consoleStyle::kSpacingUnit);
    layout->addWidget(new QLabel(m_ctx.catalogue.translate(name)), 0, Qt::AlignVCenter);
    layout->addWidget(offset.slider, 1, Qt::AlignVCenter);
    layout->addWidget(offset.field, 0, Qt::AlignVCenter);
    return row;
}

QWidget* KeyboardPanel::colourRow(ColourSetting& colour) {
    colour.button = new ColourButton;
    colour.button->setObjectName(qualified(colour.key));
    colour.button->setAccessibleName(qualified(colour.key));
    connect(colour.button, &ColourButton::colourEdited, this,
            [this, &colour](const QString& text) { previewColour(colour, text); });
    connect(colour.button, &ColourButton::pickerClosed, this,
            [this, &colour] { commitColour(colour); });
    return new SettingRow(m_ctx.catalogue.translate(qualified(colour.key)), colour.button);
}

void KeyboardPanel::load() {
    const Result<Json> keyboard = readKeyboard();
    if (!keyboard) {
        qCWarning(lcConsole).noquote() << "加载键盘设置失败:" << keyboard.error();
        notify("keyboard.messages.loadFailed", false);
        return;
    }
    const Json& section = keyboard.value();
    for (EchoSwitch* echo : {&m_keyEcho, &m_clickEcho}) {
        const QSignalBlocker quiet(echo->toggle);
        echo->toggle->setChecked(booleanMember(section, echo->key).value_or(kInitialEcho));
    }
    for (NumberSetting* setting : {&m_scale, &m_offsetX, &m_offsetY})
        display(*setting, numberMember(section, setting->key).value_or(setting->fallback));
    m_fgColor.button->setColourText(textMember(section, Keys::fgColor).value_or(kInitialFgColor));
    m_bgColor.button->setColourText(textMember(section, Keys::bgColor).value_or(kInitialBgColor));
}

// Shows the value in the setting's controls, leaving alone the one the user
// is working (its text stays as typed).
void KeyboardPanel::display(const NumberSetting& setting, double value, const QObject* except) {
    if (setting.field && setting.field != except)
        setting.field->showValue(value);
    if (setting.slider && setting.slider != except)
        setting.slider->setValue(value);
}

void KeyboardPanel::switchEcho(EchoSwitch& echo, bool on) {
    const Result<Json> saved = readAndWrite(Json{{echo.key, on}});
    if (saved) {
        notify(on ? echo.onMessage : echo.offMessage, true);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
    const QSignalBlocker quiet(echo.toggle);
    echo.toggle->setChecked(!on);
}

void KeyboardPanel::preview(NumberSetting& setting, std::optional<double> value,
                            const QObject* source) {
    if (!value)
        return;
    const double shown = setting.clamped ? std::clamp(*value, kMinScale, kMaxScale) : *value;
    display(setting, shown, source);
    const Result<Json> saved =
        readAndWrite(Json{{setting.key, settingsNumber(shown)}, {kPreview, true}});
    if (saved)
        m_previewing = true;
    else
        qCWarning(lcConsole).noquote() << "更新预览失败:" << saved.error();
}

void KeyboardPanel::commit(NumberSetting& setting, std::optional<double> value) {
    if (!value) {
        // A text that is no number ("-") stores nothing new, but a preview
        // shown on the way to it ends with the value stored now.
        if (!m_previewing)
            return;
        const Result<Json> keyboard = readKeyboard();
        if (!keyboard)
            return;
        value = numberMember(keyboard.value(), setting.key).value_or(setting.fallback);
    }
    const double committed = setting.clamped ? std::clamp(*value, kMinScale, kMaxScale) : *value;
    // The field shows what is stored: a clamped scale, a number in its own form.
    display(setting, committed);
    const Result<Json> keyboard = readKeyboard();
    if (!keyboard)
        return;
    const Result<Json> saved = writeKeyboard(
        keyboard.value(), Json{{setting.key, settingsNumber(committed)}, {kPreview, false}});
    if (saved) {
        m_previewing = false;
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
    display(setting, numberMember(keyboard.value(), setting.key).value_or(setting.fallback));
}

void KeyboardPanel::previewColour(const ColourSetting& colour, const QString& text) {
    const Result<Json> saved =
        readAndWrite(Json{{colour.key, text.toStdString()}, {kPreview, true}});
    if (saved)
        m_previewing = true;
    else
        qCWarning(lcConsole).noquote() << colour.previewFailedLog << saved.error();
}

void KeyboardPanel::commitColour(const ColourSetting& colour) {
    const Result<Json> saved = readAndWrite(
        Json{{colour.key, colour.button->colourText().toStdString()}, {kPreview, false}});
    if (saved) {
        m_previewing = false;
        notify(colour.savedMessage, true);
        return;
    }
    qCWarning(lcConsole).noquote() << colour.saveFailedLog << saved.error();
    notify("keyboard.messages.saveFailed", false);
}

Result<Json> KeyboardPanel::readKeyboard() {
    const Result<Json> record = m_ctx.settings.loadSettings();
    if (!record)
        return Error{record.error()};
    const auto it = record.value().find(Settings::Keys::keyboard);
    return it != record.value().end() && it->is_object() ? *it : Json::object();
}

Result<Json> KeyboardPanel::writeKeyboard(Json keyboard, const Json& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it)
        keyboard[it.key()] = it.value();
    return m_ctx.settings.updateSettings(Json{{Settings::Keys::keyboard, std::move(keyboard)}});
}

Result<Json> KeyboardPanel::readAndWrite(const Json& changes) {
    const Result<Json> keyboard = readKeyboard();
    if (!keyboard)
        return keyboard;
    return writeKeyboard(keyboard.value(), changes);
}

void KeyboardPanel::notify(const char* key, bool success) {
    m_ctx.notifier.notify(text(key), success ? Severity::Success : Severity::Error);
}

} // namespace tovik
