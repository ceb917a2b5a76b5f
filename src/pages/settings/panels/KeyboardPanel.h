#pragma once
// The Keyboard tab: the "keyboard" section of the settings, which drives the
// key echo bubble on every board.
//
// Scale, offsets and colours are stored live while the user drags, types or
// picks, with "preview" set so that the boards show a sample bubble, and
// stored again with "preview" cleared when the user lets go: releases the
// slider, leaves the field or closes the picker. Every write is one update of
// the settings model: the stored section, read afresh, with the change
// applied, written whole.
// A field or slider left any way at all (another tab, the window hidden, the
// application quitting) commits, so no sample bubble outlives the editing.
//
// Below them, the echo's options: its style, the history's time, the key
// labels, only shortcuts and the wheel; each stored when chosen. Last, the
// applications during whose focus nothing is echoed. Above the card, a line
// that shows while a password prompt holds the echo back.

#include "core/Result.h"
#include "pages/shared/Settings.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tovik {

class ChoiceBox;
class ColourButton;
class ExcludedAppsRow;
class NumberField;
class ShortcutRecorder;
class ToggleSwitch;
class ValueSlider;
struct PanelContext;

class KeyboardPanel : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPanel(PanelContext& ctx, QWidget* parent = nullptr);
    ~KeyboardPanel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A switch bound to a yes/no field, with its messages after a save.
    struct SwitchSetting {
        bool KeyboardSettings::*value;
        const char* onMessage;
        const char* offMessage;
        ToggleSwitch* toggle = nullptr;
    };
    // Scale and the two offsets: a number field, and a slider for an offset.
    struct NumberSetting {
        double KeyboardSettings::*value;
        bool clamped; // to its range as typed; offsets are taken as typed
        NumberField* field = nullptr;
        ValueSlider* slider = nullptr;
        QWidget* row = nullptr;
    };
    // The text and the background colour.
    struct ColourSetting {
        QString KeyboardSettings::*value;
        const char* previewFailedLog;
        const char* saveFailedLog;
        const char* savedMessage;
        ColourButton* button = nullptr;
    };

    // A choice field (SettingsChoices.h) offered as the list of its values,
    // each with its label, in the order of the enum.
    struct ChoiceSetting {
        const char* key;                         // the field's JSON key
        QStringList values;                      // the stored names
        int (*indexOf)(const KeyboardSettings&); // the value shown
        void (*set)(SectionChange<KeyboardSettings>&, int index);
        const char* savedMessage;
        ChoiceBox* box = nullptr;
    };
    template <auto field> static ChoiceSetting choiceSetting(const char* savedMessage);

    QWidget* switchRow(SwitchSetting& setting);
    QWidget* choiceRow(ChoiceSetting& choice);
    QWidget* historySecondsRow();
    QWidget* scaleRow();
    QWidget* offsetRow(NumberSetting& offset);
    void followEchoPosition(int index);
    QWidget* colourRow(ColourSetting& colour);
    QWidget* pauseShortcutRow();

    void load();
    // Another route stored the section (the tray, a shortcut, another page).
    void followStored();
    void showSettings(const KeyboardSettings& keyboard);
    void display(const NumberSetting& setting, double value, const QObject* except = nullptr);

    void switchEcho(SwitchSetting& setting, bool on);
    void choose(ChoiceSetting& choice, int index);
    void commitHistorySeconds(std::optional<double> value);
    void preview(NumberSetting& setting, std::optional<double> value, const QObject* source);
    void commit(NumberSetting& setting, std::optional<double> value);
    void previewColour(const ColourSetting& colour, const QString& text);
    void commitColour(const ColourSetting& colour);
    // Moves the pause shortcut's registration to `accelerator`, then stores
    // it; the previous one stays in force when either fails.
    void savePauseShortcut(const QString& accelerator);
    void saveExcludedApps(const QStringList& apps);
    double typed(const NumberSetting& setting, double value) const;
    // Every write of the panel's own goes through here.
    Status store(const SectionChange<KeyboardSettings>& change,
                 std::optional<KeyboardSettings>* before = nullptr);

    void notify(const char* key, bool success);
    QString text(const char* key) const;

    PanelContext& m_ctx;
    std::vector<SwitchSetting> m_switches;       // in the order of their rows
    std::vector<SwitchSetting> m_optionSwitches; // the options' switches, last rows
    NumberSetting m_scale;
    NumberSetting m_offsetX;
    NumberSetting m_offsetY;
    ColourSetting m_fgColor;
    ColourSetting m_bgColor;
    ChoiceSetting m_echoStyle;
    ChoiceSetting m_labelStyle;
    ChoiceSetting m_echoMonitors;
    ChoiceSetting m_echoPosition;
    NumberField* m_historySeconds = nullptr;
    ShortcutRecorder* m_pauseShortcut = nullptr; // only where the echo can be paused
    ExcludedAppsRow* m_excludedApps = nullptr;
    // A live value is on the boards that no commit has ended yet.
    bool m_previewing = false;
    // While the panel stores, the event that follows shows nothing new; and a
    // field being typed into must keep its text ("2." on its way to "2.5").
    bool m_storing = false;
};

} // namespace tovik
