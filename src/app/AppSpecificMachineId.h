#pragma once
// The machine id as this application shows it to its pages and logs.
//
// The id itself is meant to stay on the machine (other programs derive keys
// from it); systemd's advice is to hand out an application-specific id
// instead, made the way sd_id128_get_machine_app_specific() makes it:
// HMAC-SHA256 keyed with the machine id's 16 bytes over the application id,
// cut to 128 bits and marked as a random (version 4) UUID, in 32 lowercase
// hex digits.

#include <QString>

namespace tovik {

// `machineId` in hex (32 digits, with or without UUID dashes, either case);
// any other text is used as the key byte for byte. `applicationId` is used
// as its UTF-8 bytes ("com.zelkat.tovik" is exactly 128 bits).
QString appSpecificMachineId(const QString& machineId, const QString& applicationId);

} // namespace tovik
