#pragma once
// Hand-written stand-in for <objc/objc.h>: the Objective-C runtime's basic
// types (macOS 10.0+). Opaque types stay incomplete.

#include <stdbool.h>

typedef struct objc_class* Class;
typedef struct objc_object* id;
typedef struct objc_selector* SEL;

// BOOL is bool on Apple silicon (signed char on Intel Macs).
typedef bool BOOL;
#define YES ((BOOL)1)
#define NO ((BOOL)0)
