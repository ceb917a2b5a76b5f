#include "EchoHoldLine.h"

#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/shared/Catalogue.h"

namespace tovik {

EchoHoldLine::EchoHoldLine(HostBus& bus, const Catalogue& catalogue, QWidget* parent)
    : QLabel(catalogue.translate(QStringLiteral("tray.echoHeldByPrompt")), parent) {
    setObjectName(QStringLiteral("keyboard.echoHeld"));
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, consoleStyle::kSpacingUnit);
    // The settings window has the focus as the panel opens: no prompt has it.
    hide();
    bus.listenApp(events::echoHeld, this,
                  [this](const EchoHold& hold) { setVisible(hold.password); });
}

} // namespace tovik
