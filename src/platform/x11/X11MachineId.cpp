// Linux: the machine id that systemd writes at install time, or the older
// D-Bus copy on systems without systemd.

#include "platform/MachineId.h"

namespace tovik {

Result<QString> readMachineId() {
    return readMachineIdFrom(
        {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")});
}

} // namespace tovik
