#include "HelpContent.h"

#include "BoardControls.h"

namespace tovik {

QList<HelpSection> helpSections(const WhiteBoardTexts& texts, const QString& drawingShortcut,
                                const QString& zoomShortcut, const QString& timerShortcut) {
    const BoardControls& controls = boardControls();

    HelpSection tools{texts.text("help.tools"), {}};
    QStringList shiftEffects;
    for (size_t i = 0; i < controls.tools.size(); ++i) {
        const ToolDescriptor& tool = controls.tools[i];
        QStringList keys;
        for (QKeyCombination key : toolKeys(int(i)))
            keys << texts.keyText(key);
        tools.rows.append({texts.text(tool.textKey), keys});
        if (tool.shiftKey && !shiftEffects.contains(QLatin1String(tool.shiftKey)))
            shiftEffects << QLatin1String(tool.shiftKey);
    }

    HelpSection editing{texts.text("help.editing"), {}};
    for (const ActionDescriptor& action : controls.actions) {
        QStringList keys;
        for (QKeyCombination key : action.keys)
            keys << texts.keyText(key);
        editing.rows.append({texts.text(action.textKey), keys});
    }

    HelpSection dragging{texts.text("help.whileDragging"), {}};
    const QString shift = texts.modifierText(Qt::ShiftModifier);
    for (const QString& effect : shiftEffects)
        dragging.rows.append({texts.text(effect), {shift}});

    HelpSection sheet{texts.text("help.sheet"), {}};
    QStringList leaveKeys;
    if (const QString shortcut = texts.acceleratorText(drawingShortcut); !shortcut.isEmpty())
        leaveKeys << shortcut;
    leaveKeys << texts.keyText(Qt::Key_Escape);
    sheet.rows.append({texts.text("sheet.leave"), leaveKeys});
    if (const QString zoom = texts.acceleratorText(zoomShortcut); !zoom.isEmpty())
        sheet.rows.append({texts.text("sheet.zoom"), {zoom}});
    for (const SheetKeyDescriptor& key : controls.sheetKeys)
        sheet.rows.append({texts.text(key.textKey), {texts.keyText(key.key)}});
    if (const QString shortcut = texts.acceleratorText(timerShortcut); !shortcut.isEmpty())
        sheet.rows.append({texts.text("sheet.breakTimer"), {shortcut}});

    return {tools, editing, dragging, sheet};
}

} // namespace tovik
