#pragma once
// Hand-written stand-in for <ApplicationServices/ApplicationServices.h>: the
// frameworks it gathers (CoreFoundation, CoreGraphics, CoreServices with its
// AssertMacros.h) and what the code calls of HIServices' accessibility API.

#include <AssertMacros.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>

#ifdef __cplusplus
extern "C" {
#endif

// HIServices/AXUIElement
extern CFStringRef kAXTrustedCheckOptionPrompt;              // macOS 10.9+ (not const)
Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options); // macOS 10.9+

#ifdef __cplusplus
}
#endif
