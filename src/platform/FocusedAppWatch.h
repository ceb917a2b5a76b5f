#pragma once
// Which application's window has the keyboard: told once at the start and
// again each time the focus moves to a window of another application.

#include "core/WindowClass.h"

#include <functional>
#include <memory>

namespace tovik {

struct FocusedApp {
    WindowClass window; // empty: no window, or one that names no application
    bool own = false;   // a window of this process

    bool operator==(const FocusedApp&) const = default;
};

class FocusedAppWatch {
public:
    using Changed = std::function<void(const FocusedApp& focused)>;

    virtual ~FocusedAppWatch() = default;

    // Starts watching; `changed` runs on the main thread. A desktop that
    // cannot tell never calls it.
    virtual void start(Changed changed) = 0;
};

class NoFocusedAppWatch : public FocusedAppWatch {
public:
    void start(Changed) override {}
};

namespace native {

std::unique_ptr<FocusedAppWatch> createFocusedAppWatch();

} // namespace native
} // namespace tovik
