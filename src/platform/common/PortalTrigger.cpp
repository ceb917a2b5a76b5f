#include "platform/common/PortalTrigger.h"

#include <QStringList>

#include <array>

namespace tovik {
namespace {

struct KeySym {
    const char* key; // canonical accelerator key
    const char* keysym;
};

// Keys whose keysym name is not the key's own name; letters, digits and
// function keys are named as they are written (letters in lower case).
// clang-format off
constexpr std::array kKeySyms = std::to_array<KeySym>({
    {"-", "minus"},
    {"=", "equal"},
    {"`", "grave"},
    {"[", "bracketleft"},
    {"]", "bracketright"},
    {"\\", "backslash"},
    {";", "semicolon"},
    {"'", "apostrophe"},
    {",", "comma"},
    {".", "period"},
    {"/", "slash"},
    {"Space", "space"},
    {"Enter", "Return"},
    {"Backspace", "BackSpace"},
    {"PageUp", "Page_Up"},
    {"PageDown", "Page_Down"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
});
// clang-format on

struct ModifierName {
    ShortcutModifier modifier;
    const char* name;
};

constexpr std::array kModifiers = std::to_array<ModifierName>({
    {ShortcutModifier::Ctrl, "CTRL"},
    {ShortcutModifier::Shift, "SHIFT"},
    {ShortcutModifier::Alt, "ALT"},
    {ShortcutModifier::Command, "LOGO"},
});

QString keysymName(const QString& key) {
    for (const KeySym& entry : kKeySyms) {
        if (key == QLatin1String(entry.key))
            return QLatin1String(entry.keysym);
    }
    if (key.size() == 1)
        return key.toLower();
    return key; // F1 to F24, Escape, Tab, Delete, Insert, Home, End
}

} // namespace

QString portalTrigger(const Accelerator& accelerator) {
    QStringList parts;
    for (const ModifierName& m : kModifiers) {
        if (accelerator.modifiers.testFlag(m.modifier))
            parts << QLatin1String(m.name);
    }
    parts << keysymName(accelerator.key);
    return parts.join(QLatin1Char('+'));
}

} // namespace tovik
