#pragma once
// The panel of the Mouse tab: whether a click effect plays, which one, its
// size and its speed; then the pointer's highlight, its colour, its radius
// and the spotlight's shortcut. Each change is saved at once as the whole "mouse"
// section; the boards follow through "mouse-settings-updated".

#include "core/Result.h"
#include "pages/shared/Settings.h"

#include <QWidget>

#include <optional>

namespace tovik {

class ChoiceBox;
class NumberField;
class PointerHighlightRows;
class ToggleSwitch;
class ValueSlider;
struct PanelContext;

class MousePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFactorStep = 0.1;

    explicit MousePanel(PanelContext& ctx, QWidget* parent = nullptr);
    ~MousePanel() override;

private:
    // One slider and one number field bound to the same number.
    struct FactorControls {
        double MouseSettings::*value; // scale, speed or the highlight's radius
        NumberRange range;
        double step;
        const char* updatedKey; // message after a save
        // Whether a number typed below the range shows the minimum at once.
        // Not where the minimum has two digits: "4" is on its way to "40".
        bool snapsUpWhileTyping = true;
        ValueSlider* slider = nullptr;
        NumberField* number = nullptr;
    };

    QWidget* buildFactor(FactorControls& factor);
    void load();
    void showSettings(const MouseSettings& mouse);
    void showEnabled(bool enabled);
    void showFactor(FactorControls& factor, double value);

    void onEnabledToggled(bool enabled);
    void onTypeChosen(int index);
    void onFactorTyped(FactorControls& factor, std::optional<double> value);
    void onFactorCommitted(FactorControls& factor, std::optional<double> value);

    // Stores the switch position and the effect type the panel shows.
    Status saveSwitchAndType(bool enabled);
    void reportSaveFailure(const QString& error);
    QString text(const QString& key) const;

    PanelContext& m_ctx;
    ToggleSwitch* m_enabled = nullptr;
    ChoiceBox* m_type = nullptr;
    FactorControls m_scale{};
    FactorControls m_speed{};
    FactorControls m_radius{};
    PointerHighlightRows* m_highlight = nullptr;
    // The effect type shown; Unknown for a stored name the list does not know,
    // which the switch then leaves as stored.
    ClickEffectType m_typeShown = MouseSettings().clickEffectType;
};

} // namespace tovik
