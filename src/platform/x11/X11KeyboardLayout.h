#pragma once
// The keyboard layout of the X server, read with xkbcommon-x11 on a
// connection of its own, opened at the first question. It follows the
// server's keymap (setxkbmap, a remapped key) and the group changes that no
// key made (a layout indicator's request) through XKB's notifications, read
// before each answer; the keys' own layout switches it follows in the order
// of the keys (XkbKeyText), which the notifications may run ahead of.

#include "XcbHandles.h"
#include "XkbKeyText.h"

#include "platform/KeyboardLayout.h"

#include <cstdint>
#include <optional>

namespace tovik {

class X11KeyboardLayout : public KeyboardLayout {
public:
    X11KeyboardLayout();
    ~X11KeyboardLayout() override;

    std::optional<QString> pressText(unsigned keycode, unsigned modifiers) override;
    void release(unsigned keycode) override;
    void lostTrack() override { m_lostTrack = true; }

private:
    // The layout text is read from, up to date; null without one.
    XkbKeyText* current();
    bool open();
    bool loadKeymap();
    void readGroup();
    void followServer();

    std::optional<XcbConnection> m_connection;
    bool m_opened = false;
    std::int32_t m_device = -1;
    std::uint8_t m_xkbEvent = 0;
    XkbHandle<xkb_context> m_context;
    XkbHandle<xkb_compose_table> m_compose;
    std::optional<XkbKeyText> m_text;
    XkbHandle<xkb_keymap> m_keymap;
    bool m_lostTrack = false;
};

} // namespace tovik
