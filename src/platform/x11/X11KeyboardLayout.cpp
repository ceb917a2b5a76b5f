#include "X11KeyboardLayout.h"

// xkb.h names a struct member "explicit", a C++ keyword.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

namespace tovik {
namespace {

// The group's changes only: a modifier's come with each key press.
constexpr std::uint16_t kGroupParts =
    XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
constexpr std::uint16_t kKeymapParts =
    XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
    XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
    XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
constexpr std::uint16_t kNewKeyboardParts =
    XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;

// The head every XKB event shares.
struct XkbEventHead {
    std::uint8_t responseType;
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    std::uint8_t deviceId;
};

} // namespace

X11KeyboardLayout::X11KeyboardLayout() = default;
X11KeyboardLayout::~X11KeyboardLayout() = default;

std::optional<QString> X11KeyboardLayout::pressText(unsigned keycode, unsigned modifiers) {
    XkbKeyText* text = current();
    return text ? text->pressText(keycode, modifiers) : std::nullopt;
}

void X11KeyboardLayout::release(unsigned keycode) {
    if (XkbKeyText* text = current())
        text->release(keycode);
}

XkbKeyText* X11KeyboardLayout::current() {
    if (!m_opened) {
        m_opened = true;
        if (!open())
            m_connection.reset();
    }
    if (!m_connection || !m_connection->isOk())
        return nullptr;
    followServer();
    if (m_lostTrack && m_text)
        readGroup();
    m_lostTrack = false;
    return m_text ? &*m_text : nullptr;
}

bool X11KeyboardLayout::open() {
    xcb_connection_t* connection = m_connection.emplace().get();
    if (!m_connection->isOk())
        return false;
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_xkbEvent, nullptr))
        return false;
    m_device = xkb_x11_get_core_keyboard_device_id(connection);
    if (m_device < 0)
        return false;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = kNewKeyboardParts;
    details.newKeyboardDetails = kNewKeyboardParts;
    details.affectState = kGroupParts;
    details.stateDetails = kGroupParts;
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                 XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const xcb_void_cookie_t selected =
        xcb_xkb_select_events_aux_checked(connection, xcb_xkb_device_spec_t(m_device), events, 0, 0,
                                          kKeymapParts, kKeymapParts, &details);
    if (XcbReply<xcb_generic_error_t>(xcb_request_check(connection, selected)))
        return false;
    m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!m_context)
        return false;
    // A server's keymap often draws warnings that no user can act on.
    xkb_context_set_log_level(m_context.get(), XKB_LOG_LEVEL_CRITICAL);
    m_compose = composeTableForEnvironment(m_context.get());
    return loadKeymap();
}

// Selected before it is read: a change in between comes as an event too.
bool X11KeyboardLayout::loadKeymap() {
    m_keymap.reset(xkb_x11_keymap_new_from_device(m_context.get(), m_connection->get(), m_device,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!m_keymap) {
        m_text.reset();
        return false;
    }
    // The server may have gone on past the key being answered: a group read
    // from it now could come from a later key. A new keymap keeps the group
    // the keys chose, as the server does; only the first is read.
    const std::optional<xkb_layout_index_t> group =
        m_text ? std::optional(m_text->group()) : std::nullopt;
    m_text.emplace(m_keymap.get(), m_compose.get());
    if (group)
        m_text->setGroup(0, 0, std::int32_t(*group));
    else
        readGroup();
    return true;
}

void X11KeyboardLayout::readGroup() {
    const XkbHandle<xkb_state> state(
        xkb_x11_state_new_from_device(m_keymap.get(), m_connection->get(), m_device));
    if (!state)
        return;
    const auto group = [&](xkb_state_component component) {
        return std::int32_t(xkb_state_serialize_layout(state.get(), component));
    };
    m_text->setGroup(group(XKB_STATE_LAYOUT_DEPRESSED), group(XKB_STATE_LAYOUT_LATCHED),
                     group(XKB_STATE_LAYOUT_LOCKED));
}

void X11KeyboardLayout::followServer() {
    xcb_connection_t* connection = m_connection->get();
    bool newKeymap = false;
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
        if ((event->response_type & 0x7f) != m_xkbEvent)
            continue;
        const auto* head = reinterpret_cast<const XkbEventHead*>(event.get());
        if (head->deviceId != m_device)
            continue;
        switch (head->xkbType) {
        case XCB_XKB_NEW_KEYBOARD_NOTIFY:
        case XCB_XKB_MAP_NOTIFY:
            newKeymap = true;
            break;
        case XCB_XKB_STATE_NOTIFY: {
            // A key's own change is followed in the order of the keys.
            const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event.get());
            if (state->eventType == 0 && m_text)
                m_text->setGroup(state->baseGroup, state->latchedGroup, state->lockedGroup);
            break;
        }
        default:
            break;
        }
    }
    // A burst of changes (setxkbmap sends several) costs one reading.
    if (newKeymap)
        loadKeymap();
}

namespace native {

std::unique_ptr<KeyboardLayout> createKeyboardLayout() {
    return std::make_unique<X11KeyboardLayout>();
}

} // namespace native
} // namespace tovik
