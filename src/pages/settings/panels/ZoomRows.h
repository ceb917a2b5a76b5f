#pragma once
// The Drawing panel's rows for the still zoom: its shortcut (the same
// recorder and rules as the spotlight's, so the drawing shortcut is refused)
// and its factor, a slider and a number field with the rules of the Mouse
// panel's numbers: a committed number is stored within the range, a lone "."
// stores nothing; while typing, only a number above the range shows its end
// at once (one below it may still grow into it).

#include "pages/shared/Settings.h"

#include <QObject>

#include <optional>

class QWidget;

namespace tovik {

class NumberField;
class ShortcutRecorder;
class ValueSlider;
struct PanelContext;

class ZoomRows : public QObject {
    Q_OBJECT
public:
    static constexpr double kFactorStep = 0.25;

    explicit ZoomRows(PanelContext& ctx, QObject* parent = nullptr);

    // Only where the page offers the zoom's shortcut; null otherwise.
    QWidget* shortcutRow();
    QWidget* factorRow();

    void showSettings(const DrawingSettings& drawing);

private:
    void saveShortcut(const QString& accelerator);
    void showFactor(double value);
    void onFactorTyped(std::optional<double> value);
    void onFactorCommitted(std::optional<double> value);

    PanelContext& m_ctx;
    ShortcutRecorder* m_shortcut = nullptr;
    ValueSlider* m_slider = nullptr;
    NumberField* m_number = nullptr;
};

} // namespace tovik
