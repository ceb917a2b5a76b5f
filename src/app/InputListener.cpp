/*
 * Turns hook events into bus events across two threads. The listener thread filters and names each
 * event in handle(), then post() stamps it with the current prompt state and queues it. On the
 * bus's thread deliverQueued() drains the queue in batches, passes on prompt changes, asks the
 * guard again and emits what is left. The connection-lost flag takes the same wake-up path, so the
 * handler runs on the bus's thread after the batch taken with it.
 */
#include "app/InputListener.h"

#include "core/Logging.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"

#include <QThread>

#include <utility>

namespace tovik {
namespace {

using Echo = PrivacyGuard::Echo;

// An empty name marks a button that is not echoed; handle() drops such events.
QLatin1String buttonName(HookEvent::Button button) {
    switch (button) {
    case HookEvent::Button::Left: return QLatin1String("LClick");
    case HookEvent::Button::Right: return QLatin1String("RClick");
    case HookEvent::Button::Middle: return QLatin1String("MClick");
    default: return QLatin1String();
    }
}

PendingEvent keyEvent(const Event<KeyEvent>& event, QString name,
                      std::optional<QString> text = std::nullopt) {
    return PendingEvent(event, KeyEvent{std::move(name), std::move(text)});
}

std::optional<WheelDirection> directionOf(HookEvent::Scroll scroll) {
    switch (scroll) {
    case HookEvent::Scroll::Up: return WheelDirection::Up;
    case HookEvent::Scroll::Down: return WheelDirection::Down;
    case HookEvent::Scroll::Left: return WheelDirection::Left;
    case HookEvent::Scroll::Right: return WheelDirection::Right;
    default: return std::nullopt;
    }
}

// A name supplied by the hook wins; the keycode is looked up only when there is none.
QString nameOf(const HookEvent& event, const InputHook& hook) {
    return event.namedKey.isEmpty() ? hook.keyName(event.keycode) : event.namedKey;
}

} // namespace

// m_receiver belongs to the thread that runs this constructor, and push() and wakeBusThread()
// treat that thread as the bus's.
InputListener::InputListener(HostBus& bus, std::unique_ptr<InputHook> hook,
                             const PrivacyGuard* guard)
    : m_bus(bus), m_hook(std::move(hook)), m_guard(guard) {
    m_spareBatch.reserve(kQueueCapacity);
}

InputListener::~InputListener() {
    // Not joinable if start() never ran or deliverQueued() has already joined after a lost
    // connection. Otherwise the stop comes first, since the join waits for run() to return.
    if (m_thread.joinable()) {
        m_hook->stop();
        m_thread.join();
    }
}

void InputListener::start() {
    m_thread = std::thread([this] {
        const Status ran = m_hook->run([this](const HookEvent& e) { handle(e); });
        if (ran)
            return;
        if (ran.error() == InputHook::kConnectionLost) {
            // Not a word from this thread: the main thread may be ending the
            // process already, and it alone decides what follows.
            m_connectionLost = true;
            // The flag is set before the wake so that the delivery finds it. The wake is needed
            // even when no event is queued, as nothing else would bring the bus's thread here.
            wakeBusThread();
            return;
        }
        qCInfo(lcHost).noquote() << QStringLiteral("Error: ") + ran.error();
    });
}

void InputListener::setConnectionLostHandler(std::function<void()> handler) {
    m_connectionLostHandler = std::move(handler);
}

void InputListener::setPromptCheck(std::unique_ptr<TerminalPromptCheck> check,
                                   std::function<void(bool prompt)> changed) {
    m_promptCheck = std::move(check);
    m_promptChanged = std::move(changed);
}

// Asked first for each key press, ahead of the guard, because it also refreshes m_prompt and
// m_keysPrivate. Only Clear lets the key through. Prompt holds it back and marks a prompt; any
// other answer holds it back too but counts as no prompt.
bool InputListener::terminalAllowsKey() {
    if (!m_promptCheck)
        return true;
    const TerminalPromptCheck::Answer answer = m_promptCheck->check();
    const bool prompt = answer == TerminalPromptCheck::Answer::Prompt;
    if (prompt != m_prompt.load(std::memory_order_relaxed)) {
        // Stored before the post below, which stamps its event with this value; the other way
        // round, the event would not carry the beginning of the prompt.
        m_prompt.store(prompt, std::memory_order_relaxed);
        // Carries the beginning to the bus's thread, where the guard, once
        // engaged, makes the pages forget the keys they show and holds this
        // back; without a guard it tells them itself.
        if (prompt)
            post(PendingEvent(events::inputLost, Nothing{}), Echo::Key);
    }
    m_keysPrivate = answer != TerminalPromptCheck::Answer::Clear;
    return !m_keysPrivate;
}

void InputListener::handle(const HookEvent& event) {
    switch (event.kind) {
    case HookEvent::Kind::PointerMove:
        // The hot path: nothing but one store.
        MOUSE_POSITION.store(event.x, event.y);
        return;
    case HookEvent::Kind::KeyPress: {
        // A prompt that ended with this key is still up for the guard until
        // the key's turn comes on the bus's thread.
        if (!terminalAllowsKey() || keyHiddenBesidesPrompt()) {
            // The layout misses this key, so the next one it is told of must begin with
            // lostTrack().
            m_layoutFollowed = false;
            return;
        }
        const QString name = nameOf(event, *m_hook);
        post(keyEvent(events::keyPress, name, typedText(event)), Echo::Key);
        // What the user types stays out of every log unless asked for.
        qCInfo(lcKeys).noquote() << QStringLiteral("Key Pressed: \"%1\"").arg(name);
        return;
    }
    case HookEvent::Kind::KeyRelease:
        // A release follows the verdict on the latest press; the terminal is not asked again.
        if (m_keysPrivate || keyHiddenBesidesPrompt()) {
            m_layoutFollowed = false;
            return;
        }
        if (layoutHears(event))
            m_layout->release(event.keycode);
        post(keyEvent(events::keyRelease, nameOf(event, *m_hook)), Echo::Key);
        return;
    case HookEvent::Kind::ButtonPress: {
        const QLatin1String name = buttonName(event.button);
        if (name.isEmpty())
            return;
        // A left press makes two events. The click carries the last stored pointer position and no
        // echo kind, so the guard never holds it back; the "LClick" press below has one and may be
        // hidden.
        if (event.button == HookEvent::Button::Left) {
            const PointerSample pointer = MOUSE_POSITION.load();
            post(PendingEvent(events::mouseClick, ClickEvent{pointer.x, pointer.y}));
        }
        if (!hidden(Echo::Button))
            post(keyEvent(events::keyPress, name), Echo::Button);
        return;
    }
    case HookEvent::Kind::ButtonRelease:
        if (const QLatin1String name = buttonName(event.button); !name.isEmpty() &&
                                                                 !hidden(Echo::Button))
            post(keyEvent(events::keyRelease, name), Echo::Button);
        return;
    case HookEvent::Kind::Lost:
        post(PendingEvent(events::inputLost, Nothing{}));
        return;
    case HookEvent::Kind::Wheel: {
        const std::optional<WheelDirection> direction = directionOf(event.scroll);
        if (!direction || !m_wheelEvents.load(std::memory_order_relaxed))
            return;
        post(PendingEvent(events::mouseWheel, WheelEvent{*direction}));
        return;
    }
    }
}

// Not a plain query: it also keeps m_layoutFollowed up to date, so call it once for each key that
// is shown.
bool InputListener::layoutHears(const HookEvent& event) {
    if (!m_layout || !m_keyText.load(std::memory_order_relaxed)) {
        m_layoutFollowed = false;
        return false;
    }
    // First key after a gap: presses or releases may have been missed meanwhile, so the layout
    // drops what it believed was held before it hears this one.
    if (!m_layoutFollowed) {
        m_layout->lostTrack();
        m_layoutFollowed = true;
    }
    // A key the hook named itself (a media key) is no key of the layout.
    return event.namedKey.isEmpty();
}

std::optional<QString> InputListener::typedText(const HookEvent& event) {
    if (!layoutHears(event))
        return std::nullopt;
    return m_layout->pressText(event.keycode, event.modifiers);
}

void InputListener::setKeyboardLayout(std::unique_ptr<KeyboardLayout> layout) {
    m_layout = std::move(layout);
}

// An event without an echo kind is never hidden, nor is anything when there is no guard.
bool InputListener::hidden(std::optional<PrivacyGuard::Echo> echo) const {
    return echo && m_guard && m_guard->hides(*echo);
}

bool InputListener::keyHiddenBesidesPrompt() const {
    return m_guard && m_guard->hides(Echo::Key, PrivacyGuard::Source::TerminalPrompt);
}

void InputListener::forgetShownKeys() {
    // The bus's thread's own word: it changes nothing of what the guard heard.
    push({PendingEvent(events::inputLost, Nothing{}), std::nullopt, m_promptTold});
}

void InputListener::post(PendingEvent event, std::optional<PrivacyGuard::Echo> echo) {
    push({std::move(event), echo, m_prompt.load(std::memory_order_relaxed)});
}

void InputListener::push(Queued queued) {
    // On the bus's thread the queue is drained at once. From another thread a wake is sent only
    // when the queue asks for one, so a single delivery can serve many events.
    const bool wake = m_queue.push(std::move(queued));
    if (QThread::currentThread() == m_receiver.thread())
        deliverQueued();
    else if (wake)
        wakeBusThread();
}

void InputListener::wakeBusThread() {
    // With m_receiver as context, Qt discards calls still pending when it is destroyed, so none
    // runs on a listener that is gone.
    QMetaObject::invokeMethod(&m_receiver, [this] { deliverQueued(); }, Qt::QueuedConnection);
}

// Taking the spare vector leaves an empty one behind, so a nested call fills its own batch instead
// of clearing the one being walked here.
void InputListener::deliverQueued() {
    // A listener that runs a nested event loop may come back in here.
    std::vector<Queued> batch = std::exchange(m_spareBatch, {});
    if (m_queue.take(batch))
        m_bus.emitEvent(EventTarget::all(), events::inputLost);
    for (const Queued& event : batch) {
        // Compares each stamp with the last one told: starting from false, the stamps false, true,
        // true, false call the handler at the second with true and at the fourth with false. This
        // comes before the guard is asked, so that its answer for this same event already reflects
        // the change.
        if (event.prompt != m_promptTold) {
            m_promptTold = event.prompt;
            if (m_promptChanged)
                m_promptChanged(event.prompt);
        }
        if (!hidden(event.echo))
            m_bus.emitEvent(EventTarget::all(), event.event);
    }
    batch.clear();
    m_spareBatch = std::move(batch);

    // The exchange lets only one delivery act on the loss, even if calls nest. The join cannot
    // wait on itself, as this runs on the bus's thread, and it leaves m_thread unjoinable, so the
    // destructor skips its own stop and join.
    if (m_connectionLost.exchange(false)) {
        m_thread.join(); // it has posted its last word and is returning
        if (m_connectionLostHandler)
            m_connectionLostHandler();
    }
}

} // namespace tovik
