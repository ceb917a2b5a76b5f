#include "app/PageRegistry.h"

#include "pages/overlay/OverlayPage.h"
#include "pages/overlay/timer/TimerWindowPage.h"
#include "pages/settings/ConsolePage.h"

namespace tovik {

PageFactory builtInPages() {
    return [](const QString& path, PageWindow& window, HostBus& bus) -> std::unique_ptr<Page> {
        // The settings page takes a query ("/?tabno=3"); it keeps the address itself.
        if (path == QLatin1String("/") || path.startsWith(QLatin1String("/?")))
            return std::make_unique<ConsolePage>(window, bus, path);
        if (path == QLatin1String("/motion-board.html"))
            return std::make_unique<OverlayPage>(window, bus);
        if (path == QLatin1String("/timer.html"))
            return std::make_unique<TimerWindowPage>(window, bus);
        return nullptr;
    };
}

} // namespace tovik
