#pragma once
// Hand-written stand-in for <IOKit/IOKitLib.h>: only what the code calls,
// with the Mach types it needs, as Apple documents them.

#include <CoreFoundation/CoreFoundation.h>

#ifdef __cplusplus
extern "C" {
#endif

// mach/port.h, mach/kern_return.h, IOKit/IOTypes.h (macOS 10.0+)
typedef unsigned int mach_port_t;
typedef int kern_return_t;
typedef mach_port_t io_object_t;
typedef io_object_t io_service_t;
typedef io_object_t io_registry_entry_t;
typedef UInt32 IOOptionBits;
#define IO_OBJECT_NULL ((io_object_t)0)

extern const mach_port_t kIOMainPortDefault;                 // macOS 12.0+
CFMutableDictionaryRef IOServiceMatching(const char* name);  // macOS 10.0+
io_service_t IOServiceGetMatchingService(mach_port_t mainPort,
                                         CFDictionaryRef matching); // macOS 10.0+
CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key,
                                          CFAllocatorRef allocator,
                                          IOOptionBits options); // macOS 10.0+
kern_return_t IOObjectRelease(io_object_t object);               // macOS 10.0+

#ifdef __cplusplus
}
#endif
