#pragma once
// The media and special keys of a Mac keyboard (volume, brightness, play),
// which arrive as system-defined events rather than key events.

#include "core/keys/KeyName.h"

#include <cstdint>
#include <optional>

namespace tovik {

// NSEvent subtype of the system-defined events that carry these keys.
constexpr int kMacAuxiliaryButtonSubtype = 8;

// Decodes a system-defined event from its subtype and its first data word
// (NSEvent data1): the key type is bits 16-23, the key state bits 8-15, state
// 0x0A meaning down and any other state up. Nothing for another subtype or a
// key type without a name (VolumeUp, VolumeDown, BrightnessUp, BrightnessDown,
// CapsLock, VolumeMute, UpArrow, DownArrow, NumLock, PlayPause, NextTrack,
// PreviousTrack).
std::optional<KeyTransition> decodeMacMediaKey(int subtype, std::int64_t data1);

} // namespace tovik
