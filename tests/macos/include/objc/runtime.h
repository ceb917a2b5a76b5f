#pragma once
// Hand-written stand-in for <objc/runtime.h>: what the code calls.

#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

id objc_getClass(const char* name);  // macOS 10.0+
SEL sel_registerName(const char* str); // macOS 10.0+

#ifdef __cplusplus
}
#endif
