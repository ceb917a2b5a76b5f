#include "RecorderKeys.h"

#include "core/Accelerator.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>

namespace tovik {
namespace {

// X key codes are evdev codes shifted by 8 under every Linux X server's
// keymap; below 8 there is no key.
constexpr quint32 kX11KeycodeOffset = 8;

struct QtKeyName {
    int qtKey;
    const char* name;
};

// Named keys, and the characters of the US layout by the key that types them
// (shifted symbols included: Qt reports Shift+/ as Key_Question).
// clang-format off
constexpr std::array kQtKeyNames = std::to_array<QtKeyName>({
    {Qt::Key_Up, "ArrowUp"}, {Qt::Key_Down, "ArrowDown"},
    {Qt::Key_Left, "ArrowLeft"}, {Qt::Key_Right, "ArrowRight"},
    {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"},
    {Qt::Key_Escape, "Escape"}, {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Tab, "Tab"}, {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Delete, "Delete"}, {Qt::Key_Insert, "Insert"}, {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"}, {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Minus, "-"}, {Qt::Key_Underscore, "-"},
    {Qt::Key_Equal, "="}, {Qt::Key_Plus, "="},
    {Qt::Key_QuoteLeft, "`"}, {Qt::Key_AsciiTilde, "`"},
    {Qt::Key_BracketLeft, "["}, {Qt::Key_BraceLeft, "["},
    {Qt::Key_BracketRight, "]"}, {Qt::Key_BraceRight, "]"},
    {Qt::Key_Backslash, "\\"}, {Qt::Key_Bar, "\\"},
    {Qt::Key_Semicolon, ";"}, {Qt::Key_Colon, ";"},
    {Qt::Key_Apostrophe, "'"}, {Qt::Key_QuoteDbl, "'"},
    {Qt::Key_Comma, ","}, {Qt::Key_Less, ","},
    {Qt::Key_Period, "."}, {Qt::Key_Greater, "."},
    {Qt::Key_Slash, "/"}, {Qt::Key_Question, "/"},
    {Qt::Key_Exclam, "1"}, {Qt::Key_At, "2"}, {Qt::Key_NumberSign, "3"},
    {Qt::Key_Dollar, "4"}, {Qt::Key_Percent, "5"}, {Qt::Key_AsciiCircum, "6"},
    {Qt::Key_Ampersand, "7"}, {Qt::Key_Asterisk, "8"}, {Qt::Key_ParenLeft, "9"},
    {Qt::Key_ParenRight, "0"},
});
// clang-format on

std::optional<HeldModifier> modifierOfKey(int qtKey, bool swapsCtrlAndMeta) {
    switch (qtKey) {
    case Qt::Key_Shift:
        return HeldModifier::Shift;
    case Qt::Key_Alt:
        return HeldModifier::Alt;
    case Qt::Key_Control:
        return swapsCtrlAndMeta ? HeldModifier::Meta : HeldModifier::Ctrl;
    case Qt::Key_Meta:
        return swapsCtrlAndMeta ? HeldModifier::Ctrl : HeldModifier::Meta;
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return HeldModifier::Meta;
    default:
        return std::nullopt;
    }
}

HeldModifiers heldModifiers(Qt::KeyboardModifiers modifiers, bool swapsCtrlAndMeta) {
    HeldModifiers held;
    if (modifiers & Qt::ShiftModifier)
        held |= HeldModifier::Shift;
    if (modifiers & Qt::AltModifier)
        held |= HeldModifier::Alt;
    if (modifiers & Qt::ControlModifier)
        held |= swapsCtrlAndMeta ? HeldModifier::Meta : HeldModifier::Ctrl;
    if (modifiers & Qt::MetaModifier)
        held |= swapsCtrlAndMeta ? HeldModifier::Ctrl : HeldModifier::Meta;
    return held;
}

// The key's name from its physical position where the platform reports one;
// nullopt where it does not.
std::optional<QString> nameFromPosition(const KeyEventFacts& event,
                                        const KeyboardPlatform& platform) {
    if (platform.system == SystemType::Linux) {
        if (event.nativeScanCode < kX11KeycodeOffset)
            return std::nullopt; // a synthetic event
        return acceleratorKeyAtEvdevCode(event.nativeScanCode - kX11KeycodeOffset);
    }
    if (platform.system == SystemType::MacOS) {
        // Virtual key 0 is the A key, but also what a synthetic event carries.
        if (event.nativeVirtualKey == 0 && event.qtKey != Qt::Key_A)
            return std::nullopt;
        return acceleratorKeyAtMacKeyCode(int(event.nativeVirtualKey));
    }
    return std::nullopt;
}

} // namespace

KeyboardPlatform KeyboardPlatform::current(HostSystem system) {
    const bool mac = system == SystemType::MacOS;
    return {system,
            mac && !QCoreApplication::testAttribute(Qt::AA_MacDontSwapCtrlAndMeta)};
}

QString acceleratorKeyFromQtKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return QString(QChar(qtKey));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    for (const QtKeyName& entry : kQtKeyNames) {
        if (entry.qtKey == qtKey)
            return QLatin1String(entry.name);
    }
    return {};
}

RecorderKey readKeyEvent(const KeyEventFacts& event, const KeyboardPlatform& platform) {
    RecorderKey key;
    key.held = heldModifiers(event.modifiers, platform.swapsCtrlAndMeta);
    key.modifier = modifierOfKey(event.qtKey, platform.swapsCtrlAndMeta);
    if (key.modifier) {
        // Platforms differ in whether a modifier's own event already counts it.
        key.held.setFlag(*key.modifier, event.pressed);
        return key;
    }
    if (const std::optional<QString> positioned = nameFromPosition(event, platform))
        key.name = *positioned;
    else if (!(event.modifiers & Qt::KeypadModifier)) // no keypad names in the grammar
        key.name = acceleratorKeyFromQtKey(event.qtKey);
    return key;
}

RecorderKey readKeyEvent(const QKeyEvent& event, const KeyboardPlatform& platform) {
    return readKeyEvent(KeyEventFacts{event.key(), event.modifiers(), event.nativeScanCode(),
                                      event.nativeVirtualKey(),
                                      event.type() == QEvent::KeyPress},
                        platform);
}

} // namespace tovik
