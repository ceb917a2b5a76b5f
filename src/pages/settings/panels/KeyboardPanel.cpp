#include "KeyboardPanel.h"

#include "core/Logging.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/EchoPause.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/EchoHoldLine.h"
#include "pages/settings/panels/ExcludedAppsRow.h"
#include "pages/settings/panels/ShortcutSave.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tovik {

namespace {

using Ranges = KeyboardSettings::Ranges;

constexpr double kScaleStep = 0.1;
constexpr double kOffsetStep = 1;
constexpr double kHistorySecondsStep = 0.5;
constexpr int kChoiceMinWidth = 128; // as the Mouse tab's list

// What the panel shows until the stored settings are read, and for a field
// that is missing or unusable: the stored defaults, but for the text colour,
// which the panel starts with a colour of its own.
KeyboardSettings shownWithoutStore() {
    KeyboardSettings shown;
    shown.fgColor = QStringLiteral("rgba(210,220,255,1.0)");
    return shown;
}

QString qualified(const char* key) {
    return QStringLiteral("keyboard.") + QLatin1String(key);
}

template <class T> QString qualified(T KeyboardSettings::*value) {
    return qualified(KeyboardSettings::keyOf(value));
}

// A control named for scripts and for assistive technology alike.
template <class Control> Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
    return control;
}

using Change = SectionChange<KeyboardSettings>;

} // namespace

template <auto field>
KeyboardPanel::ChoiceSetting KeyboardPanel::choiceSetting(const char* savedMessage) {
    using Choice = std::remove_cvref_t<decltype(KeyboardSettings().*field)>;
    return {KeyboardSettings::keyOf(field), choiceNames<Choice>(),
            [](const KeyboardSettings& keyboard) { return int(keyboard.*field); },
            [](Change& change, int index) { change.set(field, Choice(index)); }, savedMessage};
}

KeyboardPanel::KeyboardPanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_scale{&KeyboardSettings::scale, true},
      m_offsetX{&KeyboardSettings::offsetX, false}, m_offsetY{&KeyboardSettings::offsetY, false},
      m_fgColor{&KeyboardSettings::fgColor,
                "更新字体颜色失败:", "保存字体颜色失败:", "keyboard.messages.fgColorUpdated"},
      m_bgColor{&KeyboardSettings::bgColor,
                "更新背景颜色失败:", "保存背景颜色失败:", "keyboard.messages.bgColorUpdated"},
      m_echoStyle{
          choiceSetting<&KeyboardSettings::echoStyle>("keyboard.messages.echoStyleUpdated")},
      m_labelStyle{
          choiceSetting<&KeyboardSettings::labelStyle>("keyboard.messages.labelStyleUpdated")},
      m_echoMonitors{choiceSetting<&KeyboardSettings::echoMonitors>(
          "keyboard.messages.echoMonitorsUpdated")},
      m_echoPosition{choiceSetting<&KeyboardSettings::echoPosition>(
          "keyboard.messages.echoPositionUpdated")} {
    // One line here, one row in the table of Settings.h and its label in the
    // catalogues make a new switch.
    m_switches = {
        {&KeyboardSettings::enableKeyboardEcho, "keyboard.messages.keyboardEnabled",
         "keyboard.messages.keyboardDisabled"},
        {&KeyboardSettings::enableClickEcho, "keyboard.messages.clickEnabled",
         "keyboard.messages.clickDisabled"},
    };
    m_optionSwitches = {
        {&KeyboardSettings::onlyShortcuts, "keyboard.messages.onlyShortcutsEnabled",
         "keyboard.messages.onlyShortcutsDisabled"},
        {&KeyboardSettings::enableWheelEcho, "keyboard.messages.wheelEnabled",
         "keyboard.messages.wheelDisabled"},
    };
    auto* card = new SettingsCard(this);
    for (SwitchSetting& setting : m_switches)
        card->addRow(switchRow(setting));
    card->addRow(scaleRow());
    card->addRow(offsetRow(m_offsetX));
    card->addRow(offsetRow(m_offsetY));
    card->addRow(colourRow(m_fgColor));
    card->addRow(colourRow(m_bgColor));
    card->addRow(choiceRow(m_echoStyle));
    card->addRow(historySecondsRow());
    card->addRow(choiceRow(m_labelStyle));
    for (SwitchSetting& setting : m_optionSwitches)
        card->addRow(switchRow(setting));
    if (m_ctx.echoPause)
        card->addRow(pauseShortcutRow());
    m_excludedApps = new ExcludedAppsRow(m_ctx.bus, m_ctx.catalogue);
    connect(m_excludedApps, &ExcludedAppsRow::edited, this, &KeyboardPanel::saveExcludedApps);
    connect(m_excludedApps, &ExcludedAppsRow::nothingToAdd, this,
            [this] { m_ctx.notifier.notify(text("keyboard.messages.noForeignApp"), Severity::Info); });
    card->addRow(m_excludedApps);
    card->addRow(choiceRow(m_echoMonitors));
    card->addRow(choiceRow(m_echoPosition));
    connect(m_echoPosition.box, &QComboBox::currentIndexChanged, this,
            &KeyboardPanel::followEchoPosition);
    showSettings(shownWithoutStore());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePanelHeading(text("keyboard.title"), this));
    column->addWidget(new EchoHoldLine(m_ctx.bus, m_ctx.catalogue, this));
    column->addWidget(card);
    column->addStretch(1);

    load();
    connect(&m_ctx.settings, &SettingsModel::keyboardChanged, this, &KeyboardPanel::followStored);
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

QWidget* KeyboardPanel::switchRow(SwitchSetting& setting) {
    const QString name = qualified(setting.value);
    setting.toggle = named(new ToggleSwitch, name);
    connect(setting.toggle, &ToggleSwitch::toggled, this,
            [this, &setting](bool on) { switchEcho(setting, on); });
    return new SettingRow(m_ctx.catalogue.translate(name), setting.toggle);
}

QWidget* KeyboardPanel::choiceRow(ChoiceSetting& choice) {
    const QString name = qualified(choice.key);
    choice.box = named(new ChoiceBox, name);
    choice.box->setMinimumWidth(kChoiceMinWidth);
    // "keyboard.echoStyle" lists "keyboard.echoStyles.held", ...
    for (const QString& value : choice.values)
        choice.box->addItem(m_ctx.catalogue.translate(name + QStringLiteral("s.") + value));
    connect(choice.box, &ChoiceBox::choiceChanged, this,
            [this, &choice](int index) { choose(choice, index); });
    return new SettingRow(m_ctx.catalogue.translate(name), choice.box);
}

QWidget* KeyboardPanel::historySecondsRow() {
    const QString name = qualified(&KeyboardSettings::historySeconds);
    const NumberRange range = Ranges::historySeconds;
    m_historySeconds = named(new NumberField(range.min, range.max, kHistorySecondsStep), name);
    connect(m_historySeconds, &NumberField::committed, this,
            &KeyboardPanel::commitHistorySeconds);
    return new SettingRow(m_ctx.catalogue.translate(name), m_historySeconds);
}

QWidget* KeyboardPanel::scaleRow() {
    const QString name = qualified(m_scale.value);
    m_scale.field = named(new NumberField(Ranges::scale.min, Ranges::scale.max, kScaleStep), name);
    connect(m_scale.field, &NumberField::textValueChanged, this,
            [this](std::optional<double> value) { preview(m_scale, value, m_scale.field); });
    connect(m_scale.field, &NumberField::committed, this,
            [this](std::optional<double> value) { commit(m_scale, value); });
    return new SettingRow(m_ctx.catalogue.translate(name), m_scale.field);
}

// The label, a slider over the rest of the row, and a field for the number.
QWidget* KeyboardPanel::offsetRow(NumberSetting& offset) {
    const QString name = qualified(offset.value);
    // Both offsets offer the same range.
    static_assert(Ranges::offsetX.min == Ranges::offsetY.min &&
                  Ranges::offsetX.max == Ranges::offsetY.max);
    const NumberRange range = Ranges::offsetX;
    offset.slider = named(new ValueSlider(range.min, range.max, kOffsetStep), name);
    offset.field = named(new NumberField(range.min, range.max, kOffsetStep), name);
    offset.field->setObjectName(name + QStringLiteral(".field"));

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
    offset.row = row;
    return row;
}

QWidget* KeyboardPanel::colourRow(ColourSetting& colour) {
    const QString name = qualified(colour.value);
    colour.button = named(new ColourButton, name);
    connect(colour.button, &ColourButton::colourEdited, this,
            [this, &colour](const QString& text) { previewColour(colour, text); });
    connect(colour.button, &ColourButton::pickerClosed, this,
            [this, &colour] { commitColour(colour); });
    return new SettingRow(m_ctx.catalogue.translate(name), colour.button);
}

// A bubble beside the pointer goes where the pointer is: the offsets, which
// move it from its edge, do not apply then.
void KeyboardPanel::followEchoPosition(int index) {
    const bool besidePointer =
        m_echoPosition.values.value(index) == choiceName(EchoPosition::Pointer);
    for (const NumberSetting* offset : {&m_offsetX, &m_offsetY}) {
        if (offset->row)
            offset->row->setEnabled(!besidePointer);
    }
}

// The same recorder and rules as the drawing shortcut's.
QWidget* KeyboardPanel::pauseShortcutRow() {
    const QString name = qualified(&KeyboardSettings::pauseEchoShortcut);
    m_pauseShortcut =
        named(new ShortcutRecorder(m_ctx.notifier, m_ctx.catalogue, m_ctx.platform.system()), name);
    connect(m_pauseShortcut, &ShortcutRecorder::changed, this, &KeyboardPanel::savePauseShortcut);
    return new SettingRow(m_ctx.catalogue.translate(name), m_pauseShortcut);
}

void KeyboardPanel::load() {
    const Result<KeyboardSettings> keyboard =
        m_ctx.settings.sectionAsStored<KeyboardSettings>(shownWithoutStore());
    if (!keyboard) {
        qCWarning(lcConsole).noquote() << "加载键盘设置失败:" << keyboard.error();
        notify("keyboard.messages.loadFailed", false);
        return;
    }
    showSettings(keyboard.value());
}

void KeyboardPanel::followStored() {
    if (!m_storing)
        load();
}

Status KeyboardPanel::store(const SectionChange<KeyboardSettings>& change,
                            std::optional<KeyboardSettings>* before) {
    const QScopedValueRollback storing(m_storing, true);
    return m_ctx.settings.update(change, before);
}

// Every control from `keyboard`; the numbers as given, so that a field shows
// what the file holds (a slider keeps to its own range).
void KeyboardPanel::showSettings(const KeyboardSettings& keyboard) {
    for (auto* switches : {&m_switches, &m_optionSwitches}) {
        for (SwitchSetting& setting : *switches) {
            const QSignalBlocker quiet(setting.toggle);
            setting.toggle->setChecked(keyboard.*setting.value);
        }
    }
    // A value this build does not know was read as the default, as the boards read it.
    for (ChoiceSetting* choice : {&m_echoStyle, &m_labelStyle, &m_echoMonitors, &m_echoPosition})
        choice->box->setCurrentIndex(choice->indexOf(keyboard));
    m_historySeconds->showValue(keyboard.historySeconds);
    for (NumberSetting* setting : {&m_scale, &m_offsetX, &m_offsetY})
        display(*setting, keyboard.*setting->value);
    for (ColourSetting* colour : {&m_fgColor, &m_bgColor})
        colour->button->setColourText(keyboard.*colour->value);
    if (m_pauseShortcut)
        m_pauseShortcut->setValue(keyboard.pauseEchoShortcut);
    m_excludedApps->showApps(keyboard.excludedApps);
}

// Shows the value in the setting's controls, leaving alone the one the user
// is working (its text stays as typed).
void KeyboardPanel::display(const NumberSetting& setting, double value, const QObject* except) {
    if (setting.field && setting.field != except)
        setting.field->showValue(value);
    if (setting.slider && setting.slider != except)
        setting.slider->setValue(value);
}

// The value as the panel takes it from the user: the scale within its range,
// an offset as typed.
double KeyboardPanel::typed(const NumberSetting& setting, double value) const {
    return setting.clamped ? Ranges::scale.clamp(value, value) : value;
}

void KeyboardPanel::switchEcho(SwitchSetting& setting, bool on) {
    const Status saved = store(Change().set(setting.value, on));
    if (saved) {
        notify(on ? setting.onMessage : setting.offMessage, true);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
    const QSignalBlocker quiet(setting.toggle);
    setting.toggle->setChecked(!on);
}

void KeyboardPanel::choose(ChoiceSetting& choice, int index) {
    if (index < 0 || index >= choice.values.size())
        return;
    Change change;
    choice.set(change, index);
    const Status saved = store(change);
    if (saved) {
        notify(choice.savedMessage, true);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
}

// Stored within its range; a text that is no number stores nothing.
void KeyboardPanel::commitHistorySeconds(std::optional<double> value) {
    if (!value)
        return;
    const NumberRange range = Ranges::historySeconds;
    const double committed = range.clamp(*value, KeyboardSettings().historySeconds);
    m_historySeconds->showValue(committed);
    const Status saved =
        store(Change().set(&KeyboardSettings::historySeconds, committed));
    if (saved)
        return;
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
}

void KeyboardPanel::preview(NumberSetting& setting, std::optional<double> value,
                            const QObject* source) {
    if (!value)
        return;
    const double shown = typed(setting, *value);
    display(setting, shown, source);
    const Status saved = store(
        Change().set(setting.value, shown).set(&KeyboardSettings::preview, true));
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
        const Result<KeyboardSettings> keyboard =
            m_ctx.settings.sectionAsStored<KeyboardSettings>();
        if (!keyboard)
            return;
        value = keyboard.value().*setting.value;
    }
    const double committed = typed(setting, *value);
    // The field shows what is stored: a clamped scale, a number in its own form.
    display(setting, committed);
    std::optional<KeyboardSettings> before;
    const Status saved = store(
        Change().set(setting.value, committed).set(&KeyboardSettings::preview, false), &before);
    if (saved) {
        m_previewing = false;
        return;
    }
    // A store that cannot be read ends the commit silently.
    if (!before)
        return;
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
    display(setting, (*before).*setting.value);
}

void KeyboardPanel::previewColour(const ColourSetting& colour, const QString& text) {
    const Status saved = store(
        Change().set(colour.value, text).set(&KeyboardSettings::preview, true));
    if (saved)
        m_previewing = true;
    else
        qCWarning(lcConsole).noquote() << colour.previewFailedLog << saved.error();
}

void KeyboardPanel::commitColour(const ColourSetting& colour) {
    const Status saved = store(Change()
                                                   .set(colour.value, colour.button->colourText())
                                                   .set(&KeyboardSettings::preview, false));
    if (saved) {
        m_previewing = false;
        notify(colour.savedMessage, true);
        return;
    }
    qCWarning(lcConsole).noquote() << colour.saveFailedLog << saved.error();
    notify("keyboard.messages.saveFailed", false);
}

void KeyboardPanel::savePauseShortcut(const QString& accelerator) {
    saveActionShortcut(
        m_ctx, *m_pauseShortcut, &KeyboardSettings::pauseEchoShortcut,
        [this](const QString& previous, const QString& next) {
            return m_ctx.echoPause->moveShortcut(previous, next);
        },
        accelerator,
        {"keyboard.messages.saveFailed", "keyboard.messages.pauseShortcutFailed",
         "keyboard.messages.pauseShortcutUpdated"});
}

void KeyboardPanel::saveExcludedApps(const QStringList& apps) {
    const QStringList cleaned = cleanedList(apps);
    const Status saved = store(Change().set(&KeyboardSettings::excludedApps, cleaned));
    if (saved) {
        m_excludedApps->showApps(cleaned);
        notify("keyboard.messages.excludedAppsUpdated", true);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    notify("keyboard.messages.saveFailed", false);
}

void KeyboardPanel::notify(const char* key, bool success) {
    m_ctx.notifier.notify(text(key), success ? Severity::Success : Severity::Error);
}

} // namespace tovik
