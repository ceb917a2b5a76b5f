#pragma once
// Tovik's actions and state offered to the other programs of the user's
// session (a launcher, a presenter's remote, a script): on freedesktop
// desktops over the session bus. The command line reaches the same actions
// over the single-instance socket.

#include <cstdint>
#include <memory>
#include <vector>

namespace tovik {

// What a remote caller may ask for; each runs on the main thread.
class RemoteActions {
public:
    virtual ~RemoteActions() = default;

    virtual void toggleDrawing() = 0;
    virtual void showSettings() = 0;
    virtual void quit() = 0;
    virtual void setEchoPaused(bool paused) = 0;
    virtual void toggleSpotlight() = 0;
    virtual void toggleZoom() = 0;
    virtual void startBreakTimer() = 0;

    // Whether the user paused the key echo.
    virtual bool echoPaused() const = 0;
    // The numbers of the monitors whose drawing sheet is open, ascending.
    virtual std::vector<std::uint32_t> drawingMonitors() const = 0;
};

class RemoteControl {
public:
    virtual ~RemoteControl() = default;

    // Offers `actions` (which outlive this) from now on; a desktop without the
    // service logs one line and goes on without it.
    virtual void start(RemoteActions& actions) = 0;
    // Tells the callers that watch the state that a value changed.
    virtual void echoPausedChanged() = 0;
    virtual void drawingMonitorsChanged() = 0;
};

// For systems that offer no remote control.
class NoRemoteControl : public RemoteControl {
public:
    void start(RemoteActions&) override {}
    void echoPausedChanged() override {}
    void drawingMonitorsChanged() override {}
};

namespace native {

std::unique_ptr<RemoteControl> createRemoteControl();

} // namespace native
} // namespace tovik
