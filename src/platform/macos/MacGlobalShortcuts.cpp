// macOS: global shortcuts as Carbon hot keys, which reach the application
// whichever one has the focus and need no permission. Carbon reports a held
// hot key as one press and one release.

#include "core/GlobalShortcuts.h"

#include "core/Accelerator.h"

#include <Carbon/Carbon.h>

#include <map>

namespace tovik {
namespace {

constexpr OSType kSignature = 'TOVK';

UInt32 carbonModifiers(ShortcutModifiers modifiers) {
    UInt32 mask = 0;
    if (modifiers.testFlag(ShortcutModifier::Ctrl))
        mask |= controlKey;
    if (modifiers.testFlag(ShortcutModifier::Shift))
        mask |= shiftKey;
    if (modifiers.testFlag(ShortcutModifier::Alt))
        mask |= optionKey;
    if (modifiers.testFlag(ShortcutModifier::Command))
        mask |= cmdKey;
    return mask;
}

class MacGlobalShortcuts : public GlobalShortcuts {
public:
    MacGlobalShortcuts() {
        const EventTypeSpec types[] = {{kEventClassKeyboard, kEventHotKeyPressed},
                                       {kEventClassKeyboard, kEventHotKeyReleased}};
        InstallApplicationEventHandler(&MacGlobalShortcuts::onHotKey, 2, types, this, &m_handler);
    }

    ~MacGlobalShortcuts() override {
        for (const auto& [id, hotKey] : m_hotKeys)
            UnregisterEventHotKey(hotKey.ref);
        if (m_handler)
            RemoveEventHandler(m_handler);
    }

    Status registerShortcut(const QString& accelerator) override {
        const auto parsed = parseAccelerator(accelerator);
        if (!parsed)
            return parsed.status();
        if (find(parsed.value()) != m_hotKeys.end())
            return Error{QStringLiteral("shortcut \"%1\" is already registered").arg(accelerator)};
        if (parsed.value().macKeyCode < 0) {
            return Error{QStringLiteral("key \"%1\" does not exist on a Mac keyboard")
                             .arg(parsed.value().key)};
        }

        const UInt32 id = m_nextId++;
        EventHotKeyRef ref = nullptr;
        const OSStatus status = RegisterEventHotKey(
            UInt32(parsed.value().macKeyCode), carbonModifiers(parsed.value().modifiers),
            EventHotKeyID{kSignature, id}, GetApplicationEventTarget(), kEventHotKeyExclusive,
            &ref);
        if (status == eventHotKeyExistsErr) {
            return Error{
                QStringLiteral("shortcut \"%1\" is taken by another application").arg(accelerator)};
        }
        if (status != noErr) {
            return Error{QStringLiteral("cannot register shortcut \"%1\": error %2")
                             .arg(accelerator)
                             .arg(int(status))};
        }
        m_hotKeys[id] = HotKey{accelerator, parsed.value(), ref};
        return Status::ok();
    }

    Status unregisterShortcut(const QString& accelerator) override {
        const auto parsed = parseAccelerator(accelerator);
        if (!parsed)
            return parsed.status();
        const auto it = find(parsed.value());
        if (it == m_hotKeys.end())
            return Error{QStringLiteral("shortcut \"%1\" is not registered").arg(accelerator)};
        UnregisterEventHotKey(it->second.ref);
        m_hotKeys.erase(it);
        return Status::ok();
    }

    bool isRegistered(const QString& accelerator) const override {
        const auto parsed = parseAccelerator(accelerator);
        return parsed && find(parsed.value()) != m_hotKeys.end();
    }

private:
    struct HotKey {
        QString accelerator; // as registered
        Accelerator parsed;
        EventHotKeyRef ref;
    };

    std::map<UInt32, HotKey>::const_iterator find(const Accelerator& wanted) const {
        for (auto it = m_hotKeys.begin(); it != m_hotKeys.end(); ++it) {
            if (it->second.parsed == wanted)
                return it;
        }
        return m_hotKeys.end();
    }

    // Runs on the main thread, from the application's event loop.
    static OSStatus onHotKey(EventHandlerCallRef, EventRef event, void* self) {
        EventHotKeyID id;
        if (GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                              sizeof(id), nullptr, &id) != noErr ||
            id.signature != kSignature)
            return eventNotHandledErr;
        auto* service = static_cast<MacGlobalShortcuts*>(self);
        const auto it = service->m_hotKeys.find(id.id);
        if (it == service->m_hotKeys.end())
            return eventNotHandledErr;
        const QString accelerator = it->second.accelerator;
        emit service->shortcutEvent(accelerator, GetEventKind(event) == kEventHotKeyPressed
                                                     ? ShortcutState::Pressed
                                                     : ShortcutState::Released);
        return noErr;
    }

    std::map<UInt32, HotKey> m_hotKeys;
    UInt32 m_nextId = 1;
    EventHandlerRef m_handler = nullptr;
};

} // namespace

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts() {
    return std::make_unique<MacGlobalShortcuts>();
}

} // namespace tovik
