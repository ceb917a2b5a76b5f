#include "PageRegistry.h"

#include "pages/overlay/OverlayPage.h"
#include "pages/settings/ConsolePage.h"

namespace tovik {

PageFactory builtInPages() {
    return [](const QString& path, PageWindow& window, HostBus& bus) -> std::unique_ptr<Page> {
        if (path == QLatin1String("/"))
            return std::make_unique<ConsolePage>(window, bus);
        if (path == QLatin1String("/motion-board.html"))
            return std::make_unique<OverlayPage>(window, bus);
        return nullptr;
    };
}

} // namespace tovik
