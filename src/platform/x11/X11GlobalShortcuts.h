#pragma once
// Global shortcuts on X11: passive key grabs on the root window.
//
// The service keeps an xcb connection of its own, read from the Qt event loop,
// so that it works under any Qt platform plugin and its grabs and events never
// mix with Qt's. Each shortcut is grabbed once per combination of the lock
// modifiers (Caps Lock, Num Lock, Scroll Lock) so that it fires whatever locks
// are on. XKB detectable auto-repeat is on for the connection: a held shortcut
// repeats its press and sends one release.

#include "core/GlobalShortcuts.h"

#include "XcbHandles.h"

#include <QByteArray>

#include <optional>
#include <vector>

class QSocketNotifier;

namespace tovik {

class X11GlobalShortcuts : public GlobalShortcuts {
    Q_OBJECT
public:
    // An empty display name means $DISPLAY.
    explicit X11GlobalShortcuts(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11GlobalShortcuts() override;

    Status registerShortcut(const QString& accelerator) override;
    Status unregisterShortcut(const QString& accelerator) override;
    bool isRegistered(const QString& accelerator) const override;

private:
    struct Grab {
        QString accelerator; // as registered
        xcb_keycode_t keycode;
        uint16_t modifiers;             // without lock modifiers
        std::vector<uint16_t> variants; // modifier masks grabbed, locks included
    };
    struct Held {
        QString accelerator;
        xcb_keycode_t keycode;
    };

    Status usable() const;
    void enableDetectableAutoRepeat();
    std::vector<uint16_t> lockVariants(uint16_t modifiers) const;
    Status grabAll(const QString& accelerator, xcb_keycode_t keycode,
                   const std::vector<uint16_t>& variants);
    void ungrabAll(xcb_keycode_t keycode, const std::vector<uint16_t>& variants);
    std::optional<size_t> indexOf(xcb_keycode_t keycode, uint16_t modifiers) const;

    void processEvents();
    void onKeyPress(xcb_keycode_t keycode, uint16_t state);
    void onKeyRelease(xcb_keycode_t keycode);

    XcbConnection m_connection;
    xcb_window_t m_root = XCB_NONE;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<Grab> m_grabs;
    std::optional<Held> m_held; // the shortcut whose key is down
};

} // namespace tovik
