#pragma once
// The Keyboard tab: the "keyboard" section of the settings, which drives the
// key echo bubble on every board.
//
// Scale, offsets and colours are stored live while the user drags, types or
// picks, with "preview" set so that the boards show a sample bubble, and
// stored again with "preview" cleared when the user lets go: releases the
// slider, leaves the field or closes the picker. Every write reads the
// stored section first and writes it whole with the change applied.
// A field or slider left any way at all (another tab, the window hidden, the
// application quitting) commits, so no sample bubble outlives the editing.

#include "core/Json.h"
#include "core/Result.h"

#include <QWidget>

#include <optional>

namespace tovik {

class ColourButton;
class NumberField;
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
    // Scale and the two offsets: a number field, and a slider for an offset.
    struct NumberSetting {
        const char* key;
        double fallback;
        bool clamped; // to the scale's range; offsets are taken as typed
        NumberField* field = nullptr;
        ValueSlider* slider = nullptr;
    };
    // The text and the background colour.
    struct ColourSetting {
        const char* key;
        const char* previewFailedLog;
        const char* saveFailedLog;
        const char* savedMessage;
        ColourButton* button = nullptr;
    };
    struct EchoSwitch {
        const char* key;
        const char* onMessage;
        const char* offMessage;
        ToggleSwitch* toggle = nullptr;
    };

    QWidget* switchRow(EchoSwitch& echo);
    QWidget* scaleRow();
    QWidget* offsetRow(NumberSetting& offset);
    QWidget* colourRow(ColourSetting& colour);

    void load();
    void display(const NumberSetting& setting, double value, const QObject* except = nullptr);

    void switchEcho(EchoSwitch& echo, bool on);
    void preview(NumberSetting& setting, std::optional<double> value, const QObject* source);
    void commit(NumberSetting& setting, std::optional<double> value);
    void previewColour(const ColourSetting& colour, const QString& text);
    void commitColour(const ColourSetting& colour);

    // The stored "keyboard" section.
    Result<Json> readKeyboard();
    // Stores `keyboard` with `changes` applied, as the whole section.
    Result<Json> writeKeyboard(Json keyboard, const Json& changes);
    Result<Json> readAndWrite(const Json& changes);

    void notify(const char* key, bool success);
    QString text(const char* key) const;

    PanelContext& m_ctx;
    EchoSwitch m_keyEcho;
    EchoSwitch m_clickEcho;
    NumberSetting m_scale;
    NumberSetting m_offsetX;
    NumberSetting m_offsetY;
    ColourSetting m_fgColor;
    ColourSetting m_bgColor;
    // A live value is on the boards that no commit has ended yet.
    bool m_previewing = false;
};

} // namespace tovik
