#pragma once
// Hand-written stand-in for <CoreGraphics/CoreGraphics.h>: only what the code
// calls, with the types Apple documents. Opaque types stay incomplete.

#include <CoreFoundation/CoreFoundation.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// CGBase, CGGeometry (macOS 10.0+)
typedef double CGFloat; // 64-bit
struct CGPoint {
    CGFloat x;
    CGFloat y;
};
typedef struct CGPoint CGPoint;

// CGEventTypes (macOS 10.4+)
typedef struct __CGEvent* CGEventRef;
typedef struct __CGEventTapProxy* CGEventTapProxy;
typedef enum CGEventType : uint32_t {
    kCGEventNull = 0,
    kCGEventLeftMouseDown = 1,
    kCGEventLeftMouseUp = 2,
    kCGEventRightMouseDown = 3,
    kCGEventRightMouseUp = 4,
    kCGEventMouseMoved = 5,
    kCGEventLeftMouseDragged = 6,
    kCGEventRightMouseDragged = 7,
    kCGEventKeyDown = 10,
    kCGEventKeyUp = 11,
    kCGEventFlagsChanged = 12,
    kCGEventScrollWheel = 22,
    kCGEventOtherMouseDown = 25,
    kCGEventOtherMouseUp = 26,
    kCGEventOtherMouseDragged = 27,
    kCGEventTapDisabledByTimeout = 0xFFFFFFFE,
    kCGEventTapDisabledByUserInput = 0xFFFFFFFF,
} CGEventType;
typedef uint64_t CGEventMask;
#define CGEventMaskBit(eventType) ((CGEventMask)1 << (eventType))
typedef uint64_t CGEventFlags; // an options type: plain integer in C++
typedef enum CGEventField : uint32_t {
    kCGMouseEventButtonNumber = 3,
    kCGKeyboardEventKeycode = 9,
    kCGScrollWheelEventDeltaAxis1 = 11,
    kCGScrollWheelEventDeltaAxis2 = 12,
} CGEventField;
typedef enum CGMouseButton : uint32_t {
    kCGMouseButtonLeft = 0,
    kCGMouseButtonRight = 1,
    kCGMouseButtonCenter = 2,
} CGMouseButton;
typedef enum CGEventTapLocation : uint32_t {
    kCGHIDEventTap = 0,
    kCGSessionEventTap,
    kCGAnnotatedSessionEventTap,
} CGEventTapLocation;
typedef enum CGEventTapPlacement : uint32_t {
    kCGHeadInsertEventTap = 0,
    kCGTailAppendEventTap,
} CGEventTapPlacement;
typedef enum CGEventTapOptions : uint32_t {
    kCGEventTapOptionDefault = 0x00000000,
    kCGEventTapOptionListenOnly = 0x00000001,
} CGEventTapOptions;
typedef CGEventRef (*CGEventTapCallBack)(CGEventTapProxy proxy, CGEventType type,
                                         CGEventRef event, void* userInfo);

// CGEvent
CFMachPortRef CGEventTapCreate(CGEventTapLocation tap, CGEventTapPlacement place,
                               CGEventTapOptions options, CGEventMask eventsOfInterest,
                               CGEventTapCallBack callback, void* userInfo); // macOS 10.4+
void CGEventTapEnable(CFMachPortRef tap, bool enable);                       // macOS 10.4+
int64_t CGEventGetIntegerValueField(CGEventRef event, CGEventField field);   // macOS 10.4+
CGPoint CGEventGetLocation(CGEventRef event);                                // macOS 10.4+
CGEventFlags CGEventGetFlags(CGEventRef event);                              // macOS 10.4+
bool CGPreflightListenEventAccess(void);                                     // macOS 10.15+
bool CGRequestListenEventAccess(void);                                       // macOS 10.15+

// CGWindowLevel (macOS 10.0+)
typedef int32_t CGWindowLevel;
typedef enum CGWindowLevelKey : int32_t {
    kCGOverlayWindowLevelKey = 15,
} CGWindowLevelKey;
CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

// CGWindow
bool CGPreflightScreenCaptureAccess(void); // macOS 10.15+
bool CGRequestScreenCaptureAccess(void);   // macOS 10.15+

#ifdef __cplusplus
}
#endif
