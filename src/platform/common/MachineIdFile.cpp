// Machine ids kept in text files, as systemd and D-Bus keep them.

#include "platform/MachineId.h"

#include <QFile>

namespace tovik {

Result<QString> readMachineIdFrom(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return Error{QStringLiteral("No machine id in %1: missing or empty")
                     .arg(paths.join(QStringLiteral(" or ")))};
}

} // namespace tovik
