#pragma once
// What the keys type on the keyboard layout in effect: the text style of
// the key echo. Told of every key on the input hook's thread, in the order
// they came, and only while that style is on.

#include <QString>

#include <memory>
#include <optional>

namespace tovik {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The key of `keycode` went down with `modifiers` held (the input hook's
    // HookEvent fields). The characters it typed, "" when it began or went
    // on with a dead key or a compose sequence, or nothing when it types no
    // character (Enter, F5, a modifier) or the layout is not known. With
    // Ctrl, Alt or Super held it types nothing: the answer is the character
    // printed on its cap, upper case ("Z" for Ctrl+Z on any layout).
    virtual std::optional<QString> pressText(unsigned keycode, unsigned modifiers) = 0;
    // The key went up: a layout chosen while a key is held ends with it.
    virtual void release(unsigned keycode) = 0;
    // Keys went by that it was not told of (the text style was off, or the
    // keys were private): what they changed is read again before the next.
    virtual void lostTrack() = 0;
};

// The honest answer where the layout cannot be read: no key types a known
// character, and the echo labels every key as the key caps do.
class NoKeyboardLayout : public KeyboardLayout {
public:
    std::optional<QString> pressText(unsigned, unsigned) override { return std::nullopt; }
    void release(unsigned) override {}
    void lostTrack() override {}
};

namespace native {

// The layout of the desktop's keyboard, read when first asked.
std::unique_ptr<KeyboardLayout> createKeyboardLayout();

} // namespace native
} // namespace tovik
