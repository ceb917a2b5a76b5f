#pragma once
// Keyboard shortcuts that reach this application whichever application has
// the focus.
//
// Accelerators are texts in the grammar of core/Accelerator.h. Two texts that
// parse to the same modifiers and key ("Alt+`", "option+`") name the same
// shortcut.

#include "core/Result.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tovik {

enum class ShortcutState { Pressed, Released };

class GlobalShortcuts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Fails when the text does not parse, when this application already holds
    // the shortcut, or when the system will not give it (another application
    // holds it).
    virtual Status registerShortcut(const QString& accelerator) = 0;
    // Fails when the text does not parse or the shortcut is not registered.
    virtual Status unregisterShortcut(const QString& accelerator) = 0;
    // Whether this application holds the shortcut; other applications' shortcuts
    // are not known.
    virtual bool isRegistered(const QString& accelerator) const = 0;

signals:
    // Every press and release of a registered shortcut, on the main thread.
    // `accelerator` is the text it was registered with. Holding the keys gives
    // repeated presses and one release.
    void shortcutEvent(const QString& accelerator, tovik::ShortcutState state);
};

// The service of this platform, connected to the default display.
std::unique_ptr<GlobalShortcuts> createGlobalShortcuts();

} // namespace tovik
