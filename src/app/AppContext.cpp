#include "app/AppContext.h"

#include "core/AppConfig.h"

#include <QFile>

namespace tovik {

QStringList requiredAssets() {
    return {QStringLiteral(":/assets/tray.png"), QStringLiteral(":/assets/tray-template.png"),
            QStringLiteral(":/assets/tovik.png")};
}

Result<AppContext> buildAppContext() {
    for (const QString& asset : requiredAssets()) {
        if (!QFile::exists(asset))
            return Error{QStringLiteral("embedded asset %1 is missing").arg(asset)};
    }
    if (config::kIdentifier.isEmpty() || config::kVersion.isEmpty())
        return Error{QStringLiteral("application configuration is incomplete")};
    return AppContext{config::kProductName, config::kVersion, config::kIdentifier};
}

} // namespace tovik
