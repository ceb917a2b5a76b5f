#include "core/Accelerator.h"

#include "core/QuotedText.h"

#include <QStringList>

#include <array>
#include <optional>

namespace tovik {
namespace {

struct KeyPosition {
    const char* name;
    unsigned evdevCode;
    int macKeyCode;
};

constexpr int kNoMacKey = -1;

// Every key an accelerator may name: its canonical name, its Linux evdev code
// and its macOS virtual key code.
// clang-format off
constexpr std::array kKeys = std::to_array<KeyPosition>({
    {"0", 11, 0x1D},
    {"1", 2, 0x12},
    {"2", 3, 0x13},
    {"3", 4, 0x14},
    {"4", 5, 0x15},
    {"5", 6, 0x17},
    {"6", 7, 0x16},
    {"7", 8, 0x1A},
    {"8", 9, 0x1C},
    {"9", 10, 0x19},
    {"A", 30, 0x00},
    {"B", 48, 0x0B},
    {"C", 46, 0x08},
    {"D", 32, 0x02},
    {"E", 18, 0x0E},
    {"F", 33, 0x03},
    {"G", 34, 0x05},
    {"H", 35, 0x04},
    {"I", 23, 0x22},
    {"J", 36, 0x26},
    {"K", 37, 0x28},
    {"L", 38, 0x25},
    {"M", 50, 0x2E},
    {"N", 49, 0x2D},
    {"O", 24, 0x1F},
    {"P", 25, 0x23},
    {"Q", 16, 0x0C},
    {"R", 19, 0x0F},
    {"S", 31, 0x01},
    {"T", 20, 0x11},
    {"U", 22, 0x20},
    {"V", 47, 0x09},
    {"W", 17, 0x0D},
    {"X", 45, 0x07},
    {"Y", 21, 0x10},
    {"Z", 44, 0x06},
    {"-", 12, 0x1B},
    {"=", 13, 0x18},
    {"`", 41, 0x32},
    {"[", 26, 0x21},
    {"]", 27, 0x1E},
    {"\\", 43, 0x2A},
    {";", 39, 0x29},
    {"'", 40, 0x27},
    {",", 51, 0x2B},
    {".", 52, 0x2F},
    {"/", 53, 0x2C},
    {"Space", 57, 0x31},
    {"Enter", 28, 0x24},
    {"Escape", 1, 0x35},
    {"Backspace", 14, 0x33},
    {"Tab", 15, 0x30},
    {"Delete", 111, 0x75},
    {"Insert", 110, 0x72}, // the Help key sits there on a Mac keyboard
    {"Home", 102, 0x73},
    {"End", 107, 0x77},
    {"PageUp", 104, 0x74},
    {"PageDown", 109, 0x79},
    {"ArrowUp", 103, 0x7E},
    {"ArrowDown", 108, 0x7D},
    {"ArrowLeft", 105, 0x7B},
    {"ArrowRight", 106, 0x7C},
    {"F1", 59, 0x7A},
    {"F2", 60, 0x78},
    {"F3", 61, 0x63},
    {"F4", 62, 0x76},
    {"F5", 63, 0x60},
    {"F6", 64, 0x61},
    {"F7", 65, 0x62},
    {"F8", 66, 0x64},
    {"F9", 67, 0x65},
    {"F10", 68, 0x6D},
    {"F11", 87, 0x67},
    {"F12", 88, 0x6F},
    {"F13", 183, 0x69},
    {"F14", 184, 0x6B},
    {"F15", 185, 0x71},
    {"F16", 186, 0x6A},
    {"F17", 187, 0x40},
    {"F18", 188, 0x4F},
    {"F19", 189, 0x50},
    {"F20", 190, 0x5A},
    {"F21", 191, kNoMacKey},
    {"F22", 192, kNoMacKey},
    {"F23", 193, kNoMacKey},
    {"F24", 194, kNoMacKey},
});
// clang-format on

struct ModifierName {
    const char* name;
    ShortcutModifier modifier;
};

constexpr std::array kModifierNames = std::to_array<ModifierName>({
    {"Ctrl", ShortcutModifier::Ctrl},
    {"Control", ShortcutModifier::Ctrl},
    {"Shift", ShortcutModifier::Shift},
    {"Alt", ShortcutModifier::Alt},
    {"Option", ShortcutModifier::Alt},
    {"Command", ShortcutModifier::Command},
    {"Super", ShortcutModifier::Command},
    {"Meta", ShortcutModifier::Command},
});

// Canonical names in the order they are written.
constexpr std::array kModifierOrder = std::to_array<ModifierName>({
    {"Ctrl", ShortcutModifier::Ctrl},
    {"Shift", ShortcutModifier::Shift},
    {"Alt", ShortcutModifier::Alt},
    {"Command", ShortcutModifier::Command},
});

const KeyPosition* findKey(const QString& part) {
    for (const KeyPosition& key : kKeys) {
        if (part.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return &key;
    }
    return nullptr;
}

std::optional<ShortcutModifier> findModifier(const QString& part) {
    for (const ModifierName& m : kModifierNames) {
        if (part.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m.modifier;
    }
    return std::nullopt;
}

Error refuse(const QString& what, const QString& text) {
    return Error{QStringLiteral("%1 in \"%2\"").arg(what, quotedText(text))};
}

QString quoted(const QString& part) {
    return QStringLiteral("\"%1\"").arg(quotedText(part));
}

// "F1" to "F24": keys that nothing types.
bool isFunctionKey(const QString& key) {
    if (key.size() < 2 || key.at(0) != QLatin1Char('F'))
        return false;
    bool number = false;
    const int n = key.mid(1).toInt(&number);
    return number && n >= 1 && n <= 24;
}

} // namespace

QString acceleratorKeyText(const QString& text) {
    const Result<Accelerator> parsed = parseAccelerator(text);
    return parsed ? parsed.value().text() : text;
}

QString Accelerator::text() const {
    QStringList parts;
    for (const ModifierName& m : kModifierOrder) {
        if (modifiers.testFlag(m.modifier))
            parts << QLatin1String(m.name);
    }
    parts << key;
    return parts.join(QLatin1Char('+'));
}

bool grabsTypingKey(const Accelerator& accelerator) {
    constexpr ShortcutModifiers kHolding =
        ShortcutModifier::Ctrl | ShortcutModifier::Alt | ShortcutModifier::Command;
    if (accelerator.modifiers.testAnyFlags(kHolding))
        return false;
    return !isFunctionKey(accelerator.key);
}

QString acceleratorKeyAtEvdevCode(unsigned evdevCode) {
    for (const KeyPosition& key : kKeys) {
        if (key.evdevCode == evdevCode)
            return QLatin1String(key.name);
    }
    return {};
}

QString acceleratorKeyAtMacKeyCode(int macKeyCode) {
    if (macKeyCode == kNoMacKey)
        return {};
    for (const KeyPosition& key : kKeys) {
        if (key.macKeyCode == macKeyCode)
            return QLatin1String(key.name);
    }
    return {};
}

Result<Accelerator> parseAccelerator(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Error{QStringLiteral("empty accelerator")};
    // "+" itself is not a key: it is Shift with the "=" key.
    if (trimmed == QLatin1String("+") || trimmed.endsWith(QLatin1String("++")))
        return refuse(QStringLiteral("\"+\" is not a key (write \"Shift+=\")"), text);
    if (trimmed.endsWith(QLatin1Char('+')))
        return refuse(QStringLiteral("trailing \"+\" with no key"), text);

    const QStringList parts = text.split(QLatin1Char('+'));
    Accelerator result;
    const KeyPosition* key = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        const bool last = i == parts.size() - 1;
        if (part.isEmpty())
            return refuse(QStringLiteral("empty part"), text);

        if (const auto modifier = findModifier(part)) {
            if (key)
                return refuse(QStringLiteral("modifier %1 after the key").arg(quoted(part)), text);
            if (last)
                return refuse(QStringLiteral("no key"), text);
            if (result.modifiers.testFlag(*modifier))
                return refuse(QStringLiteral("duplicate modifier %1").arg(quoted(part)), text);
            result.modifiers |= *modifier;
            continue;
        }

        const KeyPosition* found = findKey(part);
        if (!found) {
            return refuse(QStringLiteral("unknown %1 %2")
                              .arg(QLatin1String(last ? "key" : "modifier"), quoted(part)),
                          text);
        }
        if (key) {
            return refuse(QStringLiteral("two keys %1 and %2")
                              .arg(quoted(QLatin1String(key->name)), quoted(part)),
                          text);
        }
        key = found;
    }

    result.key = QLatin1String(key->name);
    result.evdevCode = key->evdevCode;
    result.macKeyCode = key->macKeyCode;
    return result;
}

} // namespace tovik
