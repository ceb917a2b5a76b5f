#include "X11GlobalShortcuts.h"

#include "core/Accelerator.h"
#include "core/AppConfig.h"
#include "core/Logging.h"
#include "core/QuotedText.h"
#include "platform/DisplayLoss.h"
#include "platform/DisplaySession.h"
#include "platform/common/PortalGlobalShortcuts.h"

#include <QSocketNotifier>
#include <QTimer>

// xkb.h names a struct member "explicit", a C++ keyword.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>

namespace tovik {
namespace {

constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;
constexpr xcb_keysym_t kScrollLockKeysym = 0xff14;
constexpr uint16_t kModifierBits = 0xff; // an event's state also carries button bits

uint16_t x11Modifiers(ShortcutModifiers modifiers) {
    uint16_t mask = 0;
    if (modifiers.testFlag(ShortcutModifier::Ctrl))
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.testFlag(ShortcutModifier::Shift))
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(ShortcutModifier::Alt))
        mask |= XCB_MOD_MASK_1;
    if (modifiers.testFlag(ShortcutModifier::Command))
        mask |= XCB_MOD_MASK_4;
    return mask;
}

struct LockModifiers {
    uint16_t numLock = 0;
    uint16_t scrollLock = 0;
};

// The modifier bits that the Num Lock and Scroll Lock keys set, from the
// server's current modifier mapping; 0 for a lock no modifier carries.
LockModifiers lockModifiers(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> keyboard(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr));
    XcbReply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!keyboard || !modifiers)
        return {};

    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
    const int perKeycode = keyboard->keysyms_per_keycode;
    auto carries = [&](xcb_keycode_t keycode, xcb_keysym_t wanted) {
        if (keycode < first || keycode >= first + count)
            return false;
        const xcb_keysym_t* row = keysyms + (keycode - first) * perKeycode;
        return std::find(row, row + perKeycode, wanted) != row + perKeycode;
    };

    LockModifiers locks;
    const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = table[modifier * perModifier + i];
            if (!locks.numLock && carries(keycode, kNumLockKeysym))
                locks.numLock = uint16_t(1u << modifier);
            if (!locks.scrollLock && carries(keycode, kScrollLockKeysym))
                locks.scrollLock = uint16_t(1u << modifier);
        }
    }
    return locks;
}

} // namespace

X11GlobalShortcuts::X11GlobalShortcuts(const QByteArray& displayName, QObject* parent)
    : GlobalShortcuts(parent),
      m_connection(displayName.isEmpty() ? nullptr : displayName.constData()) {
    if (!m_connection.isOk()) {
        qCWarning(lcHost).noquote() << "global shortcuts: cannot open the X display";
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get()));
    for (int i = 0; i < m_connection.screenNumber() && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    enableDetectableAutoRepeat();

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection.get()),
                                     QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11GlobalShortcuts::processEvents);
}

// Closing the connection releases every grab.
X11GlobalShortcuts::~X11GlobalShortcuts() = default;

// Without it the server reports a held key as release-press pairs, which would
// look like the user letting go.
void X11GlobalShortcuts::enableDetectableAutoRepeat() {
    xcb_connection_t* c = m_connection.get();
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    XcbReply<xcb_xkb_use_extension_reply_t> used;
    if (xkb && xkb->present) {
        used.reset(xcb_xkb_use_extension_reply(
            c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    }
    if (!used || !used->supported) {
        qCWarning(lcHost).noquote()
            << "global shortcuts: no XKB, a held shortcut may report false releases";
        return;
    }
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    XcbReply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    if (!flags || !(flags->value & flag)) {
        qCWarning(lcHost).noquote()
            << "global shortcuts: detectable auto-repeat refused, a held shortcut may report "
               "false releases";
    }
}

Status X11GlobalShortcuts::usable() const {
    if (!m_connection.isOk())
        return Error{QStringLiteral("no connection to the X display")};
    return Status::ok();
}

// The shortcut's modifiers with every combination of the lock modifiers that
// are mapped and not part of the shortcut itself.
std::vector<uint16_t> X11GlobalShortcuts::lockVariants(uint16_t modifiers) const {
    const LockModifiers mapped = lockModifiers(m_connection.get());
    // Num Lock sits on Mod2 wherever the mapping does not say otherwise.
    const uint16_t numLock = mapped.numLock ? mapped.numLock : uint16_t(XCB_MOD_MASK_2);
    std::vector<uint16_t> locks;
    for (uint16_t lock : {uint16_t(XCB_MOD_MASK_LOCK), numLock, mapped.scrollLock}) {
        if (lock && !(lock & modifiers) &&
            std::find(locks.begin(), locks.end(), lock) == locks.end())
            locks.push_back(lock);
    }
    std::vector<uint16_t> variants;
    for (unsigned subset = 0; subset < (1u << locks.size()); ++subset) {
        uint16_t mask = modifiers;
        for (size_t i = 0; i < locks.size(); ++i) {
            if (subset & (1u << i))
                mask |= locks[i];
        }
        variants.push_back(mask);
    }
    return variants;
}

// Grabs every variant or none: one refusal undoes the variants granted.
Status X11GlobalShortcuts::grabAll(const QString& accelerator, xcb_keycode_t keycode,
                                   const std::vector<uint16_t>& variants) {
    xcb_connection_t* c = m_connection.get();
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t mask : variants) {
        cookies.push_back(xcb_grab_key_checked(c, 1, m_root, mask, keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    std::vector<uint16_t> granted;
    std::optional<uint8_t> refusal;
    for (size_t i = 0; i < cookies.size(); ++i) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookies[i]));
        if (!error)
            granted.push_back(variants[i]);
        else if (!refusal)
            refusal = error->error_code;
    }
    if (!refusal)
        return Status::ok();

    ungrabAll(keycode, granted);
    if (*refusal == XCB_ACCESS) {
        return Error{QStringLiteral("shortcut \"%1\" is taken by another application")
                         .arg(quotedText(accelerator))};
    }
    return Error{QStringLiteral("cannot grab shortcut \"%1\": X error %2")
                     .arg(quotedText(accelerator))
                     .arg(*refusal)};
}

void X11GlobalShortcuts::ungrabAll(xcb_keycode_t keycode, const std::vector<uint16_t>& variants) {
    for (uint16_t mask : variants)
        xcb_ungrab_key(m_connection.get(), keycode, m_root, mask);
    xcb_flush(m_connection.get());
}

std::optional<size_t> X11GlobalShortcuts::indexOf(xcb_keycode_t keycode, uint16_t modifiers) const {
    for (size_t i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs[i].keycode == keycode && m_grabs[i].modifiers == modifiers)
            return i;
    }
    return std::nullopt;
}

Status X11GlobalShortcuts::registerShortcut(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    if (!parsed)
        return parsed.status();
    if (Status ok = usable(); !ok)
        return ok;
    const auto keycode = xcb_keycode_t(parsed.value().x11Keycode());
    const uint16_t modifiers = x11Modifiers(parsed.value().modifiers);
    if (indexOf(keycode, modifiers))
        return Error{
            QStringLiteral("shortcut \"%1\" is already registered").arg(quotedText(accelerator))};

    std::vector<uint16_t> variants = lockVariants(modifiers);
    Status grabbed = grabAll(accelerator, keycode, variants);
    // Replies may have pulled events into xcb's queue, where the socket
    // notifier cannot see them.
    QTimer::singleShot(0, this, &X11GlobalShortcuts::processEvents);
    if (!grabbed)
        return grabbed;
    m_grabs.push_back({accelerator, keycode, modifiers, std::move(variants)});
    return Status::ok();
}

Status X11GlobalShortcuts::unregisterShortcut(const QString& accelerator) {
    const auto parsed = parseAccelerator(accelerator);
    if (!parsed)
        return parsed.status();
    if (Status ok = usable(); !ok)
        return ok;
    const auto index =
        indexOf(xcb_keycode_t(parsed.value().x11Keycode()), x11Modifiers(parsed.value().modifiers));
    if (!index)
        return Error{
            QStringLiteral("shortcut \"%1\" is not registered").arg(quotedText(accelerator))};

    const Grab& grab = m_grabs[*index];
    ungrabAll(grab.keycode, grab.variants);
    if (m_held && m_held->accelerator == grab.accelerator)
        m_held.reset();
    m_grabs.erase(m_grabs.begin() + qsizetype(*index));
    return Status::ok();
}

bool X11GlobalShortcuts::isRegistered(const QString& accelerator) const {
    const auto parsed = parseAccelerator(accelerator);
    return parsed && indexOf(xcb_keycode_t(parsed.value().x11Keycode()),
                             x11Modifiers(parsed.value().modifiers));
}

void X11GlobalShortcuts::processEvents() {
    xcb_connection_t* c = m_connection.get();
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            onKeyPress(key->detail, key->state);
            break;
        }
        case XCB_KEY_RELEASE:
            onKeyRelease(reinterpret_cast<const xcb_key_release_event_t*>(event.get())->detail);
            break;
        default: // errors of unchecked ungrabs, mapping notices
            break;
        }
    }
    // The display server is gone, with every window of the application.
    if (xcb_connection_has_error(c) && m_notifier && m_notifier->isEnabled())
        native::endForLostDisplay();
}

void X11GlobalShortcuts::onKeyPress(xcb_keycode_t keycode, uint16_t state) {
    const uint16_t mask = state & kModifierBits;
    const auto grab = std::find_if(m_grabs.begin(), m_grabs.end(), [&](const Grab& g) {
        return g.keycode == keycode &&
               std::find(g.variants.begin(), g.variants.end(), mask) != g.variants.end();
    });
    if (grab != m_grabs.end())
        m_held = Held{grab->accelerator, keycode};
    else if (!m_held || m_held->keycode != keycode)
        return; // another key while the keyboard is grabbed
    // else: an auto-repeat after the modifiers changed; it stays the held shortcut's.
    const QString accelerator = m_held->accelerator;
    emit shortcutEvent(accelerator, ShortcutState::Pressed);
}

// The release belongs to the held shortcut whatever modifiers are still down:
// letting go of Alt before the key still ends Alt+`.
void X11GlobalShortcuts::onKeyRelease(xcb_keycode_t keycode) {
    if (!m_held || m_held->keycode != keycode)
        return;
    const QString accelerator = m_held->accelerator;
    m_held.reset();
    emit shortcutEvent(accelerator, ShortcutState::Released);
}

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts() {
    auto grabs = std::make_unique<X11GlobalShortcuts>();
    // On XWayland the grabs fire only over X11 windows; the portal's
    // shortcuts fire over every window.
    if (native::waylandSession())
        return std::make_unique<PortalGlobalShortcuts>(
            std::move(grabs), QDBusConnection::sessionBus(), config::kIdentifier);
    return grabs;
}

} // namespace tovik
