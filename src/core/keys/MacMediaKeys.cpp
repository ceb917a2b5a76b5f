#include "core/keys/MacMediaKeys.h"

namespace tovik {
namespace {

constexpr unsigned kKeyStateDown = 0x0A;

struct MediaKey {
    unsigned keyType;
    const char* name;
};

// Key types from IOKit's ev_keymap.h (NX_KEYTYPE_*); the others are not echoed.
constexpr MediaKey kMediaKeys[] = {
    {0, "VolumeUp"}, {1, "VolumeDown"}, {2, "BrightnessUp"}, {3, "BrightnessDown"},
    {4, "CapsLock"}, {7, "VolumeMute"}, {8, "UpArrow"},      {9, "DownArrow"},
    {10, "NumLock"}, {16, "PlayPause"}, {17, "NextTrack"},   {18, "PreviousTrack"},
};

const char* mediaKeyName(unsigned keyType) {
    for (const MediaKey& key : kMediaKeys) {
        if (key.keyType == keyType)
            return key.name;
    }
    return nullptr;
}

} // namespace

std::optional<KeyTransition> decodeMacMediaKey(int subtype, std::int64_t data1) {
    if (subtype != kMacAuxiliaryButtonSubtype)
        return std::nullopt;
    const auto word = static_cast<std::uint64_t>(data1);
    const unsigned keyType = (word >> 16) & 0xFF;
    const unsigned keyState = (word >> 8) & 0xFF;
    const char* name = mediaKeyName(keyType);
    if (!name)
        return std::nullopt;
    return KeyTransition{keyState == kKeyStateDown ? KeyTransition::Press : KeyTransition::Release,
                         QString::fromLatin1(name)};
}

} // namespace tovik
