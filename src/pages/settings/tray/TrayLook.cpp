#include "TrayLook.h"

#include "core/AppConfig.h"
#include "pages/shared/Catalogue.h"

#include <QStringList>

namespace tovik {

TrayLook trayLook(const EchoHold& hold, bool mac, const Catalogue& catalogue) {
    TrayLook look;
    if (mac)
        look.imagePath = QStringLiteral(":/assets/tray-template.png");
    else if (hold.any())
        look.imagePath = QStringLiteral(":/assets/tray-paused.png");
    else
        look.imagePath = QStringLiteral(":/assets/tray.png");
    if (!hold.any()) {
        look.tooltip = config::kProductName;
        return look;
    }
    // A password prompt is told in words of its own, that say nothing more;
    // the other reasons follow on a line of today's form.
    QStringList lines;
    if (hold.password)
        lines << catalogue.translate(QStringLiteral("tray.echoHeldByPrompt"));
    QStringList reasons;
    if (hold.locked)
        reasons << catalogue.translate(QStringLiteral("tray.heldBy.locked"));
    if (hold.paused)
        reasons << catalogue.translate(QStringLiteral("tray.heldBy.paused"));
    if (!reasons.isEmpty())
        lines << catalogue.translate(QStringLiteral("tray.echoHeld"),
                                     {{QStringLiteral("reason"), reasons.join(QStringLiteral(", "))}});
    look.tooltip = lines.join(QLatin1Char('\n'));
    return look;
}

} // namespace tovik
