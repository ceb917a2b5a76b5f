#include "QtOpener.h"

#include <QDesktopServices>

namespace tovik {

Status QtOpener::open(const QUrl& address) {
    if (!QDesktopServices::openUrl(address))
        return Error{QStringLiteral("no program opened %1").arg(address.toDisplayString())};
    return Status::ok();
}

} // namespace tovik
