#pragma once
// What the application needs before it can run: its configuration and the
// assets compiled into the executable.

#include "core/Result.h"

#include <QStringList>

namespace tovik {

struct AppContext {
    QString productName;
    QString version;
    QString identifier;
};

// Resource paths every build must carry.
QStringList requiredAssets();

// Fails when the configuration is incomplete or an embedded asset is missing.
Result<AppContext> buildAppContext();

} // namespace tovik
