#pragma once
// The Drawing tab: records the global shortcut that switches drawing mode on
// the board under the pointer, lists the two fixed shortcuts of the drawing
// sheet, and holds the still zoom's shortcut and factor and the break
// timer's shortcut and minutes.

#include "pages/shared/ShortcutManager.h"

#include <QWidget>

namespace tovik {

class BreakTimerRows;
class Catalogue;
class Notifier;
struct PanelContext;
class ShortcutRecorder;
class ZoomRows;

// Tells the user that the stored drawing shortcut could not be used at
// start-up and what is in force instead; nothing when no fallback was tried.
void notifyShortcutFallback(Notifier& notifier, const Catalogue& catalogue,
                            ShortcutManager::Fallback fallback, const QString& stored);

class DrawingPanel : public QWidget {
    Q_OBJECT
public:
    explicit DrawingPanel(PanelContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    // Shows the accelerator at once, then stores it, which moves the
    // registration; reports the outcome.
    void saveShortcut(const QString& accelerator);

    PanelContext& m_ctx;
    ShortcutRecorder* m_toggle;
    BreakTimerRows* m_timer;
    ZoomRows* m_zoom;
};

} // namespace tovik
