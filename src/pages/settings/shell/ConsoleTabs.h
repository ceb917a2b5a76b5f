#pragma once
// The tabs of the settings window, in the order of the tab bar: the one table
// from which the bar, the page address and the panels are built.

#include "TabIcons.h"

#include <QString>

#include <functional>
#include <span>

class QWidget;

namespace tovik {

struct PanelContext;

// Tab ids as the page address carries them.
enum class ConsoleTab { Mouse = 1, Keyboard = 2, Drawing = 3, General = 4, About = 5 };

struct ConsoleTabDescriptor {
    ConsoleTab tab;
    QString labelKey;
    TabIcon icon;
    // Built inside parent, so that its controls have the page's look from
    // the start instead of taking it, and laying out again, once placed.
    std::function<QWidget*(PanelContext& ctx, QWidget* parent)> createPanel;

    int id() const { return static_cast<int>(tab); }
};

std::span<const ConsoleTabDescriptor> consoleTabs();

// The descriptor of a tab id, or null.
const ConsoleTabDescriptor* consoleTab(int id);

} // namespace tovik
