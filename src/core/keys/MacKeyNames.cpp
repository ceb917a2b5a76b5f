#include "core/keys/MacKeyNames.h"

#include "core/keys/KeyName.h"

#include <array>

namespace tovik {
namespace {

struct VirtualKey {
    unsigned code;
    const char* name;
};

// Virtual key codes follow the physical ANSI layout, hence the scattered order.
constexpr VirtualKey kVirtualKeys[] = {
    {0, "KeyA"},         {1, "KeyS"},          {2, "KeyD"},         {3, "KeyF"},
    {4, "KeyH"},         {5, "KeyG"},          {6, "KeyZ"},         {7, "KeyX"},
    {8, "KeyC"},         {9, "KeyV"},          {11, "KeyB"},        {12, "KeyQ"},
    {13, "KeyW"},        {14, "KeyE"},         {15, "KeyR"},        {16, "KeyY"},
    {17, "KeyT"},        {18, "Num1"},         {19, "Num2"},        {20, "Num3"},
    {21, "Num4"},        {22, "Num6"},         {23, "Num5"},        {24, "Equal"},
    {25, "Num9"},        {26, "Num7"},         {27, "Minus"},       {28, "Num8"},
    {29, "Num0"},        {30, "RightBracket"}, {31, "KeyO"},        {32, "KeyU"},
    {33, "LeftBracket"}, {34, "KeyI"},         {35, "KeyP"},        {36, "Return"},
    {37, "KeyL"},        {38, "KeyJ"},         {39, "Quote"},       {40, "KeyK"},
    {41, "SemiColon"},   {42, "BackSlash"},    {43, "Comma"},       {44, "Slash"},
    {45, "KeyN"},        {46, "KeyM"},         {47, "Dot"},         {48, "Tab"},
    {49, "Space"},       {50, "BackQuote"},    {51, "Backspace"},   {53, "Escape"},
    {54, "MetaRight"},   {55, "MetaLeft"},     {56, "ShiftLeft"},   {57, "CapsLock"},
    {58, "Alt"},         {59, "ControlLeft"},  {60, "ShiftRight"},  {61, "AltGr"},
    {63, "Function"},    {96, "F5"},           {97, "F6"},          {98, "F7"},
    {99, "F3"},          {100, "F8"},          {101, "F9"},         {103, "F11"},
    {109, "F10"},        {111, "F12"},         {118, "F4"},         {120, "F2"},
    {122, "F1"},         {123, "LeftArrow"},   {124, "RightArrow"}, {125, "DownArrow"},
    {126, "UpArrow"},
};

// Virtual key codes are below 128.
using CodeNames = std::array<const char*, 128>;

constexpr CodeNames buildCodeNames() {
    CodeNames names{};
    for (const VirtualKey& key : kVirtualKeys)
        names[key.code] = key.name;
    return names;
}

constexpr CodeNames kCodeNames = buildCodeNames();

} // namespace

QString macKeyName(unsigned virtualKeyCode) {
    if (virtualKeyCode < kCodeNames.size() && kCodeNames[virtualKeyCode])
        return QString::fromLatin1(kCodeNames[virtualKeyCode]);
    return unknownKeyName(virtualKeyCode);
}

} // namespace tovik
