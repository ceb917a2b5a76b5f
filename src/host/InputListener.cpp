#include "InputListener.h"

#include "HostBus.h"
#include "Logging.h"
#include "PointerPosition.h"

namespace tovik {
namespace {

const QString kKeyPress = QStringLiteral("key-press");
const QString kKeyRelease = QStringLiteral("key-release");
const QString kMouseClick = QStringLiteral("mouse-click");

const char* buttonName(HookEvent::Button button) {
    switch (button) {
    case HookEvent::Button::Left: return "LClick";
    case HookEvent::Button::Right: return "RClick";
    case HookEvent::Button::Middle: return "MClick";
    default: return nullptr;
    }
}

Json keyPayload(const QString& name) { return Json{{"key", name.toStdString()}}; }

QString nameOf(const HookEvent& event, const InputHook& hook) {
    return event.namedKey.isEmpty() ? hook.keyName(event.keycode) : event.namedKey;
}

} // namespace

InputListener::InputListener(HostBus& bus, std::unique_ptr<InputHook> hook)
    : m_bus(bus), m_hook(std::move(hook)) {}

InputListener::~InputListener() {
    if (m_thread.joinable()) {
        m_hook->stop();
        m_thread.join();
    }
}

void InputListener::start() {
    m_thread = std::thread([this] {
        const Status installed = m_hook->run([this](const HookEvent& e) { handle(e); });
        if (!installed)
            qCInfo(lcHost).noquote() << QStringLiteral("Error: ") + installed.error();
    });
}

void InputListener::handle(const HookEvent& event) {
    switch (event.kind) {
    case HookEvent::Kind::PointerMove:
        // The hot path: nothing but two stores.
        MOUSE_X.store(event.x, std::memory_order_relaxed);
        MOUSE_Y.store(event.y, std::memory_order_relaxed);
        return;
    case HookEvent::Kind::KeyPress: {
        const QString name = nameOf(event, *m_hook);
        m_bus.emitEvent(EventTarget::all(), kKeyPress, keyPayload(name));
        // What the user types stays out of every log unless asked for.
        qCInfo(lcKeys).noquote() << QStringLiteral("Key Pressed: \"%1\"").arg(name);
        return;
    }
    case HookEvent::Kind::KeyRelease:
        m_bus.emitEvent(EventTarget::all(), kKeyRelease,
                        keyPayload(nameOf(event, *m_hook)));
        return;
    case HookEvent::Kind::ButtonPress: {
        const char* name = buttonName(event.button);
        if (!name)
            return;
        if (event.button == HookEvent::Button::Left)
            m_bus.emitEvent(EventTarget::all(), kMouseClick,
                            Json{{"x", MOUSE_X.load(std::memory_order_relaxed)},
                                 {"y", MOUSE_Y.load(std::memory_order_relaxed)}});
        m_bus.emitEvent(EventTarget::all(), kKeyPress, Json{{"key", name}});
        return;
    }
    case HookEvent::Kind::ButtonRelease:
        if (const char* name = buttonName(event.button))
            m_bus.emitEvent(EventTarget::all(), kKeyRelease, Json{{"key", name}});
        return;
    case HookEvent::Kind::Lost:
        m_bus.emitEvent(EventTarget::all(), QStringLiteral("input-lost"), nullptr);
        return;
    case HookEvent::Kind::Wheel:
        return;
    }
}

} // namespace tovik
