#pragma once
// The settings page's side of the global drawing shortcut: registers
// accelerators with the host's global shortcut service and runs an action
// each time a registered shortcut is released.
//
// The actions live here, so one manager serves the page for its whole life;
// the registrations themselves live in the service.

#include "Settings.h"
#include "ShortcutRegistry.h"

#include "core/GlobalShortcuts.h"
#include "core/Result.h"

#include <QMetaObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace tovik {

class ShortcutManager : public ShortcutRegistry {
public:
    using Action = std::function<void()>;

    // The accelerator used when none is stored: the drawing shortcut's default.
    static inline const QString kDefaultAccelerator = DrawingSettings().toggleShortcut;

    // `action` is what registerShortcut(accelerator) binds and initShortcut uses.
    ShortcutManager(GlobalShortcuts& service, Action action);
    ~ShortcutManager() override;
    ShortcutManager(const ShortcutManager&) = delete;
    ShortcutManager& operator=(const ShortcutManager&) = delete;

    // What initShortcut did when the stored accelerator could not be used.
    enum class Fallback {
        NotTried, // none needed, or the default itself failed
        InForce,  // the default stands in for the stored accelerator
        Failed,   // the default could not be registered either: no shortcut
    };

    // Registers the accelerator so that `action` runs at every release. Fails
    // with "快捷键已被占用，请选择其他快捷键" when this application already
    // holds it, when it has none of Ctrl, Alt and Command and its key is not
    // F1 to F24 (it would take a typing key from every application), or with
    // the service's text when the service refuses it.
    Status registerShortcut(const QString& accelerator, Action action);
    Status registerShortcut(const QString& accelerator) override;

    // Releases the accelerator if this application holds it. Never fails;
    // errors are logged. Releasing the stored accelerator that the default
    // stands in for releases the default.
    void unregisterShortcut(const QString& accelerator) override;

    // Registers the stored accelerator, "Alt+`" when it is empty, with the
    // manager's action. Never fails; errors are logged. A stored accelerator
    // that cannot be registered (unparsable, refused, taken by another
    // application) is replaced by "Alt+`" for this run, with a warning; the
    // stored text itself is left alone.
    Fallback initShortcut(const QString& storedAccelerator);
    // The same, given what reading the settings gave.
    Fallback initShortcut(const Result<QString>& storedAccelerator);

private:
    Fallback fallBack(const QString& stored);
    void onShortcutEvent(const QString& accelerator, ShortcutState state);

    GlobalShortcuts& m_service;
    Action m_action;
    std::map<QString, Action> m_actions; // by canonical accelerator text
    QMetaObject::Connection m_events;
    // The stored accelerator that the registered default stands in for.
    std::optional<QString> m_standIn;
};

} // namespace tovik
