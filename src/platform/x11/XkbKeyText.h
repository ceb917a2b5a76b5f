#pragma once
// What a key press types, from an XKB keymap: the keysym of the key at the
// level its modifiers and group select, through the locale's compose table
// for dead keys and compose sequences. No display server is asked: the
// keymap, the modifiers and the group are given (X11KeyboardLayout reads
// them from the X server).
//
// The group follows the keys as they go down and up, in their order, so
// that a layout switch by a key applies from the next key on, however fast
// they come; a switch that no key made is told with setGroup().

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tovik {

struct XkbUnref {
    void operator()(xkb_context* p) const { xkb_context_unref(p); }
    void operator()(xkb_keymap* p) const { xkb_keymap_unref(p); }
    void operator()(xkb_state* p) const { xkb_state_unref(p); }
    void operator()(xkb_compose_table* p) const { xkb_compose_table_unref(p); }
    void operator()(xkb_compose_state* p) const { xkb_compose_state_unref(p); }
};
template <typename T> using XkbHandle = std::unique_ptr<T, XkbUnref>;

// The compose table of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG, as the C library reads them), "C" when it names none; null when the
// system has no table for it.
XkbHandle<xkb_compose_table> composeTableForEnvironment(xkb_context* context);

class XkbKeyText {
public:
    // Keeps a reference on keymap and compose; without compose a dead key
    // types nothing.
    XkbKeyText(xkb_keymap* keymap, xkb_compose_table* compose);

    // The group as the server holds it: read with the keymap, or changed by
    // a client's request.
    void setGroup(std::int32_t base, std::int32_t latched, std::int32_t locked);

    // The key went down with the core modifier mask `modifiers` (Shift,
    // Lock, Control, Mod1 to Mod5): as KeyboardLayout::pressText.
    std::optional<QString> pressText(xkb_keycode_t key, xkb_mod_mask_t modifiers);
    // The key went up.
    void release(xkb_keycode_t key);

    // The group the next key types in.
    xkb_layout_index_t group() const;

private:
    std::optional<QString> capText(xkb_keycode_t key) const;
    std::optional<QString> typedText(xkb_keycode_t key);
    // The key's characters at its level, without compose.
    std::optional<QString> keyText(xkb_keycode_t key) const;

    XkbHandle<xkb_keymap> m_keymap;
    XkbHandle<xkb_state> m_state;   // the level of one press
    XkbHandle<xkb_state> m_tracked; // the keys down and the group they chose
    XkbHandle<xkb_compose_state> m_compose;
    xkb_mod_mask_t m_shortcutModifiers = 0; // Control, Mod1 (Alt), Mod4 (Super)
};

} // namespace tovik
