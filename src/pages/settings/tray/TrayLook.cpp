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
    QStringList reasons;
    if (hold.password)
        reasons << catalogue.translate(QStringLiteral("tray.heldBy.password"));
    if (hold.locked)
        reasons << catalogue.translate(QStringLiteral("tray.heldBy.locked"));
    if (hold.paused)
        reasons << catalogue.translate(QStringLiteral("tray.heldBy.paused"));
    look.tooltip = catalogue.translate(QStringLiteral("tray.echoHeld"),
                                       {{QStringLiteral("reason"), reasons.join(QStringLiteral(", "))}});
    return look;
}

} // namespace tovik
