#pragma once
// What the shortcut help lists, built from the control table: every tool with
// its digit, every action with its keys, and what Shift does while dragging.

#include "WhiteBoardTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovik {

struct HelpRow {
    QString description;
    QStringList keys; // each as typed, e.g. "Ctrl+Shift+Z"

    friend bool operator==(const HelpRow&, const HelpRow&) = default;
};

struct HelpSection {
    QString title;
    QList<HelpRow> rows;
};

// Four sections: the tools, the editing actions, the Shift constraints (one
// row per distinct effect, in tool order), and the sheet's keys: how to leave
// drawing mode (the drawing shortcut as stored, e.g. "Alt+`", and Escape),
// then its background and picture keys, and the break timer's shortcut when
// one is stored. The zoom's shortcut, when given, is listed after the way out.
QList<HelpSection> helpSections(const WhiteBoardTexts& texts, const QString& drawingShortcut,
                                const QString& zoomShortcut = QString(),
                                const QString& timerShortcut = QString());

} // namespace tovik
