#include "TrayLook.h"

#include "core/AppConfig.h"
#include "pages/shared/Catalogue.h"

#include <QStringList>

namespace tovik {

namespace {

QString heldTooltip(const EchoHold& hold, const Catalogue& catalogue) {
    if (!hold.any())
        return config::kProductName;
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
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TrayLook trayLook(const EchoHold& hold, bool mac, bool wayland, const Catalogue& catalogue) {
    TrayLook look;
    if (mac)
        look.imagePath = QStringLiteral(":/assets/tray-template.png");
    else if (hold.any())
        look.imagePath = QStringLiteral(":/assets/tray-paused.png");
    else
        look.imagePath = QStringLiteral(":/assets/tray.png");
    look.tooltip = heldTooltip(hold, catalogue);
    if (wayland)
        look.tooltip += QLatin1Char('\n') + catalogue.translate(QStringLiteral("tray.waylandHint"));
    return look;
}

} // namespace tovik
