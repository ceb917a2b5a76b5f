#pragma once
// Turns the desktop's keyboard and mouse activity into "key-press",
// "key-release" and "mouse-click" events for every page, and keeps the last
// pointer position for the drawing-mode toggle.

#include "platform/InputHook.h"

#include <memory>
#include <thread>

namespace tovik {

class HostBus;

class InputListener {
public:
    InputListener(HostBus& bus, std::unique_ptr<InputHook> hook);
    ~InputListener(); // stops the hook and joins its thread

    // Starts the listener thread and returns at once. A hook that cannot be
    // installed writes "Error: <kind>" to stdout and ends the thread; the rest
    // of the application runs on without input events.
    void start();

    // One hook event, as the listener thread handles it.
    void handle(const HookEvent& event);

private:
    HostBus& m_bus;
    std::unique_ptr<InputHook> m_hook;
    std::thread m_thread;
};

} // namespace tovik
