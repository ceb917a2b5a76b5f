#pragma once
// Hand-written stand-in for the macOS SDK's MacTypes.h: the scalar types the
// code uses, as Apple documents them for 64-bit macOS (macOS 10.0+).

#include <stdint.h>

typedef unsigned char Boolean;
typedef uint16_t UInt16;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef UInt32 OptionBits;
typedef unsigned long ItemCount;
typedef unsigned long ByteCount;
typedef UInt16 UniChar;

enum { noErr = 0 };
