#include "core/keys/LinuxKeyNames.h"

#include "core/keys/KeyName.h"

#include <array>

namespace tovik {
namespace {

// X11 keycodes are the kernel's evdev codes shifted by 8 (the X server keeps
// codes 0 to 7 free), so the table speaks evdev, as <linux/input-event-codes.h>
// does, and stays readable next to that header.
constexpr unsigned kX11KeycodeOffset = 8;

struct EvdevKey {
    unsigned evdevCode;
    const char* name;
};

// clang-format off
constexpr EvdevKey kEvdevKeys[] = {
    // Main block, row by row.
    {1, "Escape"},
    {2, "Num1"}, {3, "Num2"}, {4, "Num3"}, {5, "Num4"}, {6, "Num5"}, {7, "Num6"}, {8, "Num7"},
    {9, "Num8"}, {10, "Num9"}, {11, "Num0"}, {12, "Minus"}, {13, "Equal"}, {14, "Backspace"},
    {15, "Tab"}, {16, "KeyQ"}, {17, "KeyW"}, {18, "KeyE"}, {19, "KeyR"}, {20, "KeyT"},
    {21, "KeyY"}, {22, "KeyU"}, {23, "KeyI"}, {24, "KeyO"}, {25, "KeyP"}, {26, "LeftBracket"},
    {27, "RightBracket"}, {28, "Return"},
    {29, "ControlLeft"}, {30, "KeyA"}, {31, "KeyS"}, {32, "KeyD"}, {33, "KeyF"}, {34, "KeyG"},
    {35, "KeyH"}, {36, "KeyJ"}, {37, "KeyK"}, {38, "KeyL"}, {39, "SemiColon"}, {40, "Quote"},
    {41, "BackQuote"},
    {42, "ShiftLeft"}, {43, "BackSlash"}, {44, "KeyZ"}, {45, "KeyX"}, {46, "KeyC"},
    {47, "KeyV"}, {48, "KeyB"}, {49, "KeyN"}, {50, "KeyM"}, {51, "Comma"}, {52, "Dot"},
    {53, "Slash"}, {54, "ShiftRight"},
    {56, "Alt"}, {57, "Space"}, {58, "CapsLock"}, {86, "IntlBackslash"},
    {97, "ControlRight"}, {100, "AltGr"}, {125, "MetaLeft"}, {126, "MetaRight"},
    // Function keys: three separate runs of codes.
    {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
    {66, "F8"}, {67, "F9"}, {68, "F10"}, {87, "F11"}, {88, "F12"},
    {183, "F13"}, {184, "F14"}, {185, "F15"}, {186, "F16"}, {187, "F17"}, {188, "F18"},
    {189, "F19"}, {190, "F20"}, {191, "F21"}, {192, "F22"}, {193, "F23"}, {194, "F24"},
    // Keypad.
    {69, "NumLock"}, {98, "KpDivide"}, {55, "KpMultiply"}, {74, "KpMinus"}, {78, "KpPlus"},
    {96, "KpReturn"}, {83, "KpDelete"},
    {82, "Kp0"}, {79, "Kp1"}, {80, "Kp2"}, {81, "Kp3"}, {75, "Kp4"}, {76, "Kp5"}, {77, "Kp6"},
    {71, "Kp7"}, {72, "Kp8"}, {73, "Kp9"},
    // Navigation and system keys.
    {99, "PrintScreen"}, {70, "ScrollLock"}, {119, "Pause"},
    {110, "Insert"}, {102, "Home"}, {104, "PageUp"},
    {111, "Delete"}, {107, "End"}, {109, "PageDown"},
    {103, "UpArrow"}, {108, "DownArrow"}, {105, "LeftArrow"}, {106, "RightArrow"},
    // Media.
    {113, "VolumeMute"}, {114, "VolumeDown"}, {115, "VolumeUp"},
    {163, "NextTrack"}, {164, "PlayPause"}, {165, "PreviousTrack"},
};
// clang-format on

// X11 keycodes fit in a byte; the table is turned into a direct lookup once.
using KeycodeNames = std::array<const char*, 256>;

constexpr KeycodeNames buildKeycodeNames() {
    KeycodeNames names{};
    for (const EvdevKey& key : kEvdevKeys)
        names[key.evdevCode + kX11KeycodeOffset] = key.name;
    return names;
}

constexpr bool codesAreDistinct() {
    for (const EvdevKey& a : kEvdevKeys) {
        int uses = 0;
        for (const EvdevKey& b : kEvdevKeys)
            uses += a.evdevCode == b.evdevCode;
        if (uses != 1 || a.evdevCode + kX11KeycodeOffset >= 256)
            return false;
    }
    return true;
}
static_assert(codesAreDistinct(), "every key code once, within a byte");

constexpr KeycodeNames kKeycodeNames = buildKeycodeNames();

} // namespace

QString linuxKeyName(unsigned x11Keycode) {
    if (x11Keycode < kKeycodeNames.size() && kKeycodeNames[x11Keycode])
        return QString::fromLatin1(kKeycodeNames[x11Keycode]);
    return unknownKeyName(x11Keycode);
}

} // namespace tovik
