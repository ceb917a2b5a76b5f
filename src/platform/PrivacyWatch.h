#pragma once
// A desktop condition under which what the user types must not be shown:
// a password field has the keyboard focus, the session is locked.

#include <functional>
#include <memory>

namespace tovik {

class PrivacyWatch {
public:
    using Changed = std::function<void(bool active)>;

    virtual ~PrivacyWatch() = default;

    // Starts watching; `changed` runs on the main thread each time the
    // condition turns on or off. A desktop that cannot tell leaves it off.
    virtual void start(Changed changed) = 0;

    // The handler runs (on the main thread; set before start) each time the watch
    // begins or ends waiting for an answer it needs to tell: keys are held
    // back meanwhile, without a word about it. Watches that always know at
    // once never call it.
    virtual void setUnsureHandler(Changed) {}
};

// A watch that never sees its condition: for desktops without the service.
class NoPrivacyWatch : public PrivacyWatch {
public:
    void start(Changed) override {}
};

namespace native {

// Whether the focused widget anywhere on the desktop is a password entry.
std::unique_ptr<PrivacyWatch> createPasswordFieldWatch();

// Whether the user's session is locked.
std::unique_ptr<PrivacyWatch> createScreenLockWatch();

} // namespace native
} // namespace tovik
