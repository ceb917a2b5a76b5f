#include "platform/DataLocation.h"

#include <QDir>

namespace tovik {

QString applicationDataDirectory(const QString& identifier) {
    // Relative values are invalid by the XDG base directory rules and are ignored.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QLatin1Char('/') + identifier);
}

} // namespace tovik
