#pragma once
// Hand-written stand-in for <objc/message.h>. Declared as the SDK does when
// OBJC_OLD_DISPATCH_PROTOTYPES is 0 (the default): callers must cast
// objc_msgSend to the exact type of the method they call.

#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

void objc_msgSend(void); // macOS 10.0+

#ifdef __cplusplus
}
#endif
