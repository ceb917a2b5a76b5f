#include "XkbKeyText.h"

#include <array>
#include <cstdlib>

namespace tovik {
namespace {

// The core protocol's eight modifiers are xkbcommon's first eight.
constexpr xkb_mod_mask_t kCoreModifiers = 0xff;

xkb_mod_mask_t modifierMask(xkb_keymap* keymap, std::initializer_list<const char*> names) {
    xkb_mod_mask_t mask = 0;
    for (const char* name : names) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        if (index != XKB_MOD_INVALID)
            mask |= xkb_mod_mask_t(1) << index;
    }
    return mask;
}

// Enter, Tab, Backspace, Escape and Delete type control characters: they
// are keys to name, not text to show.
std::optional<QString> printable(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            return text;
    }
    return std::nullopt;
}

} // namespace

XkbHandle<xkb_compose_table> composeTableForEnvironment(xkb_context* context) {
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    return XkbHandle<xkb_compose_table>(xkb_compose_table_new_from_locale(
        context, locale ? locale : "C", XKB_COMPOSE_COMPILE_NO_FLAGS));
}

XkbKeyText::XkbKeyText(xkb_keymap* keymap, xkb_compose_table* compose)
    : m_keymap(xkb_keymap_ref(keymap)), m_state(xkb_state_new(keymap)),
      m_tracked(xkb_state_new(keymap)),
      m_compose(compose ? xkb_compose_state_new(compose, XKB_COMPOSE_STATE_NO_FLAGS) : nullptr),
      m_shortcutModifiers(
          modifierMask(keymap, {XKB_MOD_NAME_CTRL, XKB_MOD_NAME_ALT, XKB_MOD_NAME_LOGO})) {}

void XkbKeyText::setGroup(std::int32_t base, std::int32_t latched, std::int32_t locked) {
    if (!m_tracked)
        return;
    const auto mods = [this](xkb_state_component component) {
        return xkb_state_serialize_mods(m_tracked.get(), component);
    };
    xkb_state_update_mask(m_tracked.get(), mods(XKB_STATE_MODS_DEPRESSED),
                          mods(XKB_STATE_MODS_LATCHED), mods(XKB_STATE_MODS_LOCKED),
                          xkb_layout_index_t(base), xkb_layout_index_t(latched),
                          xkb_layout_index_t(locked));
}

xkb_layout_index_t XkbKeyText::group() const {
    return m_tracked ? xkb_state_serialize_layout(m_tracked.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
}

std::optional<QString> XkbKeyText::pressText(xkb_keycode_t key, xkb_mod_mask_t modifiers) {
    if (!m_state || !m_tracked)
        return std::nullopt;
    // The X server says which modifiers were held, not which were locked;
    // for the level a key types at, both count alike. The key's own group
    // action (a layout switch) applies after it.
    xkb_state_update_mask(m_state.get(), modifiers & kCoreModifiers, 0, 0, 0, 0, group());
    xkb_state_update_key(m_tracked.get(), key, XKB_KEY_DOWN);
    if (modifiers & m_shortcutModifiers)
        return capText(key);
    return typedText(key);
}

void XkbKeyText::release(xkb_keycode_t key) {
    if (m_tracked)
        xkb_state_update_key(m_tracked.get(), key, XKB_KEY_UP);
}

std::optional<QString> XkbKeyText::capText(xkb_keycode_t key) const {
    const xkb_layout_index_t layout = xkb_state_key_get_layout(m_state.get(), key);
    if (layout == XKB_LAYOUT_INVALID)
        return std::nullopt;
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, layout, 0, &syms) != 1)
        return std::nullopt;
    const char32_t character = xkb_keysym_to_utf32(syms[0]);
    // Space has nothing printed on its cap.
    if (character == 0 || QChar::isSpace(character))
        return std::nullopt;
    const std::optional<QString> cap = printable(QString::fromUcs4(&character, 1));
    return cap ? std::optional(cap->toUpper()) : std::nullopt;
}

std::optional<QString> XkbKeyText::typedText(xkb_keycode_t key) {
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(m_state.get(), key);
    if (m_compose && xkb_compose_state_feed(m_compose.get(), sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(m_compose.get())) {
        case XKB_COMPOSE_COMPOSING:
            return QString();
        case XKB_COMPOSE_CANCELLED: {
            // A character that broke the sequence is swallowed with it; a
            // key that types none (Backspace, an arrow) still shows.
            xkb_compose_state_reset(m_compose.get());
            const std::optional<QString> own = keyText(key);
            return own ? QString() : std::optional<QString>();
        }
        case XKB_COMPOSE_COMPOSED: {
            std::array<char, 64> text{};
            xkb_compose_state_get_utf8(m_compose.get(), text.data(), text.size());
            xkb_compose_state_reset(m_compose.get());
            return printable(QString::fromUtf8(text.data()));
        }
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    return keyText(key);
}

std::optional<QString> XkbKeyText::keyText(xkb_keycode_t key) const {
    std::array<char, 64> text{};
    xkb_state_key_get_utf8(m_state.get(), key, text.data(), text.size());
    return printable(QString::fromUtf8(text.data()));
}

} // namespace tovik
