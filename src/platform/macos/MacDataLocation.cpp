#include "platform/DataLocation.h"

#include <QDir>

namespace tovik {

QString applicationDataDirectory(const QString& identifier) {
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/Library/Application Support/") +
                           identifier);
}

} // namespace tovik
