#pragma once
// Hand-written stand-in for <IOKit/hidsystem/IOHIDLib.h>: the HID access
// request the code calls.

#include <IOKit/IOKitLib.h>

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    kIOHIDRequestTypePostEvent,
    kIOHIDRequestTypeListenEvent,
} IOHIDRequestType;

bool IOHIDRequestAccess(IOHIDRequestType requestType); // macOS 10.15+

#ifdef __cplusplus
}
#endif
