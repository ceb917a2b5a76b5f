#pragma once
// The computer's stable hardware identifier, answered by "get_machine_id".

#include "core/Result.h"

#include <QString>
#include <QStringList>

namespace tovik {

// Asks the system afresh on every call; nothing is cached. On Linux the
// systemd / D-Bus machine id, on macOS the platform UUID. The error text says
// what was looked for.
Result<QString> readMachineId();

// The first of these files whose text is not empty once trimmed, trimmed.
// Missing, unreadable and empty files are skipped; when none is left the
// error names every file.
Result<QString> readMachineIdFrom(const QStringList& paths);

} // namespace tovik
