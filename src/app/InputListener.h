#pragma once
// Turns the desktop's keyboard and mouse activity into "key-press",
// "key-release" and "mouse-click" events for every page, and keeps the last
// pointer position for the drawing-mode toggle. A press carries the text it
// typed only while some board labels keys with it. The wheel becomes
// "mouse-wheel" events only while the wheel echo is on: otherwise no page
// has a use for them.
//
// The events travel from the listener thread to the bus's thread through a
// queue of fixed size, delivered in batches: a main thread that stalls while
// keys keep coming costs no more memory than that queue. When it overflows,
// the oldest events give way and the pages hear "input-lost" before the
// rest, so that keys whose release was dropped are not left held.
//
// A PrivacyGuard, when given, holds keys back while typing is private: they
// are dropped before they are logged or queued, and once more at delivery,
// so that keys queued just before the guard engaged never reach a page.
//
// A TerminalPromptCheck, when given, is asked per key press before anything
// else: a key typed into a terminal's password prompt, or one the check
// could not answer for, is dropped with its release. A prompt's beginning
// and end travel in the queue with the events, so that the guard hears of
// them in the order the keys came.

#include "app/PrivacyGuard.h"
#include "core/DropOldestQueue.h"
#include "core/bus/HostBus.h"

#include "platform/InputHook.h"
#include "platform/KeyboardLayout.h"
#include "platform/TerminalPrompt.h"

#include <QObject>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace tovik {

class InputListener {
public:
    // About 20 s of a held key's auto-repeat.
    static constexpr std::size_t kQueueCapacity = 1024;

    // Construct on the bus's thread. `guard`, when given, outlives the listener.
    InputListener(HostBus& bus, std::unique_ptr<InputHook> hook,
                  const PrivacyGuard* guard = nullptr);
    ~InputListener(); // stops the hook and joins its thread

    // Starts the listener thread and returns at once. A hook that cannot be
    // installed writes "Error: <kind>" to stdout and ends the thread; the rest
    // of the application runs on without input events.
    void start();

    // Runs on the bus's thread, once, after the hook has lost the display
    // server it watched and its thread has ended. Without a handler the
    // application runs on without input events.
    void setConnectionLostHandler(std::function<void()> handler);

    // One hook event, as the listener thread handles it. On the bus's own
    // thread the events are delivered before it returns.
    void handle(const HookEvent& event);

    // Call before start(). `changed` runs on the bus's thread when a
    // password prompt begins or ends, before the events that followed it.
    void setPromptCheck(std::unique_ptr<TerminalPromptCheck> check,
                        std::function<void(bool prompt)> changed);

    // Whether wheel notches are sent; off until set. Callable from any thread.
    void setWheelEvents(bool on) { m_wheelEvents.store(on, std::memory_order_relaxed); }

    // Call before start(). While key text is on, `layout` is told of every
    // key shown and each press carries the text it typed on it
    // (KeyEvent::text); off, the layout is never asked.
    void setKeyboardLayout(std::unique_ptr<KeyboardLayout> layout);
    // Off until set. Callable from any thread.
    void setKeyText(bool on) { m_keyText.store(on, std::memory_order_relaxed); }

    // Makes every page forget the keys it shows ("input-lost"), after what
    // is queued already. Call on the bus's thread.
    void forgetShownKeys();

private:
    // The payload is typed: the key name stays a QString all the way to
    // the pages, and JSON is made only for a JSON listener or the bus log.
    struct Queued {
        PendingEvent event;
        std::optional<PrivacyGuard::Echo> echo; // what the guard may hold back
        bool prompt = false; // a terminal's password prompt was up when it came
    };

    bool terminalAllowsKey();
    // Whether the layout is told of this key; while it is not told of every
    // key, it has lost track of them.
    bool layoutHears(const HookEvent& event);
    std::optional<QString> typedText(const HookEvent& event);
    bool hidden(std::optional<PrivacyGuard::Echo> echo) const;
    // Whether the guard hides keys for a reason other than a terminal prompt,
    // whose end the guard hears only when the key's turn comes.
    bool keyHiddenBesidesPrompt() const;
    void post(PendingEvent event, std::optional<PrivacyGuard::Echo> echo = std::nullopt);
    void push(Queued queued);
    void wakeBusThread();
    void deliverQueued();

    HostBus& m_bus;
    std::unique_ptr<InputHook> m_hook;
    const PrivacyGuard* m_guard;
    QObject m_receiver; // lives on the bus's thread; queued deliveries go through it
    DropOldestQueue<Queued> m_queue{kQueueCapacity};
    std::vector<Queued> m_spareBatch; // keeps its capacity from batch to batch
    std::atomic<bool> m_connectionLost{false};
    std::atomic<bool> m_wheelEvents{false};
    std::atomic<bool> m_keyText{false};
    std::unique_ptr<KeyboardLayout> m_layout; // asked on the listener thread only
    bool m_layoutFollowed = false;            // listener thread: told of every key since
    std::function<void()> m_connectionLostHandler;
    std::unique_ptr<TerminalPromptCheck> m_promptCheck;
    std::function<void(bool)> m_promptChanged;
    std::atomic<bool> m_prompt{false}; // as the listener thread last saw it
    bool m_keysPrivate = false;        // listener thread: the last press was held back
    bool m_promptTold = false;         // bus thread: what `m_promptChanged` last heard
    std::thread m_thread;
};

} // namespace tovik
