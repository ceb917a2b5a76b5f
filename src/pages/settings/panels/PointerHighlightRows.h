#pragma once
// The Mouse panel's rows for the pointer's highlight that are not a number:
// which highlight (off, halo, spotlight), the halo's colour and the
// spotlight's shortcut. Each is stored when chosen; the radius is one of the
// panel's slider-and-field pairs.

#include "core/Result.h"
#include "pages/shared/Settings.h"

#include <QObject>

namespace tovik {

class ChoiceBox;
class ColourButton;
class ShortcutRecorder;
struct PanelContext;

class PointerHighlightRows : public QObject {
    Q_OBJECT
public:
    explicit PointerHighlightRows(PanelContext& ctx, QObject* parent = nullptr);

    QWidget* highlightRow();
    QWidget* colourRow();
    // Only where the page offers the spotlight's switch; null otherwise.
    QWidget* shortcutRow();

    void showSettings(const MouseSettings& mouse);

private:
    void choose(int index);
    void commitColour();
    // Moves the spotlight shortcut's registration to `accelerator`, then
    // stores it; the previous one stays in force when either fails.
    void saveShortcut(const QString& accelerator);
    void reportSaved(const Status& saved, const char* messageKey);
    QString text(const QString& key) const;

    PanelContext& m_ctx;
    ChoiceBox* m_highlight = nullptr;
    ColourButton* m_colour = nullptr;
    ShortcutRecorder* m_shortcut = nullptr;
};

} // namespace tovik
