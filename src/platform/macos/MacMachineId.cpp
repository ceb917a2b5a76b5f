// macOS: the platform UUID of the platform expert device in the I/O registry,
// the same value `ioreg -rd1 -c IOPlatformExpertDevice` shows.

#include "platform/MachineId.h"

#include "CFStrings.h"

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOKitLib.h>

#include <optional>

namespace tovik {

Result<QString> readMachineId() {
    const Error notFound{QStringLiteral(
        "No matching IOPlatformUUID in `ioreg -rd1 -c IOPlatformExpertDevice` command.")};

    // IOServiceMatching's dictionary is consumed by the call.
    const io_service_t device = IOServiceGetMatchingService(
        kIOMainPortDefault, IOServiceMatching("IOPlatformExpertDevice"));
    if (device == IO_OBJECT_NULL)
        return notFound;
    CFTypeRef property =
        IORegistryEntryCreateCFProperty(device, CFSTR("IOPlatformUUID"), kCFAllocatorDefault, 0);
    IOObjectRelease(device);
    if (!property)
        return notFound;

    std::optional<QString> uuid;
    if (CFGetTypeID(property) == CFStringGetTypeID())
        uuid = fromCFString(static_cast<CFStringRef>(property));
    CFRelease(property);
    if (!uuid)
        return notFound;
    return *uuid;
}

} // namespace tovik
