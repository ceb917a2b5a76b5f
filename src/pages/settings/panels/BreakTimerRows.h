#pragma once
// The Drawing panel's rows for the break timer: its global shortcut and the
// minutes it counts down from. Each is stored when recorded or committed.

#include "pages/shared/Settings.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace tovik {

class NumberField;
class ShortcutRecorder;
struct PanelContext;

class BreakTimerRows : public QObject {
    Q_OBJECT
public:
    explicit BreakTimerRows(PanelContext& ctx, QObject* parent = nullptr);

    // Only where the page offers the break timer; null otherwise.
    QWidget* shortcutRow();
    QWidget* minutesRow();

    void showSettings(const DrawingSettings& drawing);

private:
    // Moves the timer shortcut's registration to `accelerator`, then stores
    // it; the previous one stays in force when either fails.
    void saveShortcut(const QString& accelerator);
    void commitMinutes(std::optional<double> value);

    PanelContext& m_ctx;
    ShortcutRecorder* m_shortcut = nullptr;
    NumberField* m_minutes = nullptr;
};

} // namespace tovik
