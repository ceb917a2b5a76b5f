#include "ConsoleTabs.h"

#include "pages/settings/panels/AboutPanel.h"
#include "pages/settings/panels/DrawingPanel.h"
#include "pages/settings/panels/GeneralPanel.h"
#include "pages/settings/panels/KeyboardPanel.h"
#include "pages/settings/panels/MousePanel.h"

#include <array>

namespace tovik {

namespace {

template <typename Panel> QWidget* create(PanelContext& ctx, QWidget* parent) {
    return new Panel(ctx, parent);
}

} // namespace

std::span<const ConsoleTabDescriptor> consoleTabs() {
    static const std::array<ConsoleTabDescriptor, 5> tabs = {{
        {ConsoleTab::Mouse, QStringLiteral("tabs.mouse"), TabIcon::Mouse, create<MousePanel>},
        {ConsoleTab::Keyboard, QStringLiteral("tabs.keyboard"), TabIcon::Keyboard,
         create<KeyboardPanel>},
        {ConsoleTab::Drawing, QStringLiteral("tabs.drawing"), TabIcon::Brush, create<DrawingPanel>},
        {ConsoleTab::General, QStringLiteral("tabs.general"), TabIcon::Gear, create<GeneralPanel>},
        {ConsoleTab::About, QStringLiteral("tabs.about"), TabIcon::Info, create<AboutPanel>},
    }};
    return tabs;
}

const ConsoleTabDescriptor* consoleTab(int id) {
    for (const ConsoleTabDescriptor& tab : consoleTabs())
        if (tab.id() == id)
            return &tab;
    return nullptr;
}

} // namespace tovik
