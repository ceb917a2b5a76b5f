#pragma once
// Keeps the keys the user types off the boards while they are private: a
// password field, a terminal's password prompt or an excluded application has
// the focus, the session is locked, or the user paused the echo. The input
// listener asks it, per event, whether the event may cross
// the bus; what it holds back is neither shown nor logged.
//
// A password field hides keyboard keys only: the click that put the focus
// there is no secret. A locked screen, an excluded application and the pause
// hide the mouse buttons' echo too; the clicks themselves ("mouse-click") still reach the boards,
// whose click marks are not echo.
//
// Changed on the main thread; read from any thread.

#include <atomic>
#include <functional>

namespace tovik {

class PrivacyWatch;

class PrivacyGuard {
public:
    enum class Source : unsigned {
        PasswordField = 1u << 0,
        ScreenLocked = 1u << 1,
        Paused = 1u << 2,
        // A watch waits for an answer it needs to tell (a focus just moved):
        // keys are held back for that moment, the tray says nothing of it.
        Unsure = 1u << 3,
        // A window of an application the user excluded has the focus: a
        // password manager, a passphrase prompt. Nothing of it is echoed.
        ExcludedApp = 1u << 4,
        // The focused terminal asks for a password (echo off, whole lines).
        TerminalPrompt = 1u << 5,
    };
    // What an echoed event is: a keyboard key, or a mouse button's label.
    enum class Echo { Key, Button };

    // `engaged` runs each time something that was shown becomes hidden: the
    // boards must then forget the keys they show, whose releases will not
    // come through.
    explicit PrivacyGuard(std::function<void()> engaged = {});

    void setEngagedHandler(std::function<void()> engaged);
    // Runs after every change of the sources, on the main thread: the tray
    // shows that the echo is held and why.
    void setChangedHandler(std::function<void()> changed);

    void set(Source source, bool active);
    bool isActive(Source source) const;

    // Whether an event of this kind is held back now.
    bool hides(Echo echo) const;
    // Whether something other than `besides` holds it back: what the input
    // listener asks of a key its own terminal check has just let through.
    bool hides(Echo echo, Source besides) const;

    // Feeds what `watch` sees into `source` from now on, and its moments of
    // doubt into Unsure.
    void follow(PrivacyWatch& watch, Source source);

private:
    static bool hides(unsigned sources, Echo echo);

    std::function<void()> m_engaged;
    std::function<void()> m_changed;
    std::atomic<unsigned> m_sources{0};
};

} // namespace tovik
