#pragma once
// A global shortcut service in memory: records every request, refuses the
// accelerators the test names, and reports the events the test fires.

#include "core/GlobalShortcuts.h"

#include <QStringList>

#include <map>

namespace tovik {

class FakeGlobalShortcuts : public GlobalShortcuts {
    Q_OBJECT
public:
    Status registerShortcut(const QString& accelerator) override;
    Status unregisterShortcut(const QString& accelerator) override;
    bool isRegistered(const QString& accelerator) const override;

    // Reports an event as the service would, registered or not.
    void fire(const QString& accelerator, ShortcutState state);
    // A press followed by a release.
    void pressAndRelease(const QString& accelerator);

    // Changing requests in order: "register Alt+`", "unregister Alt+`".
    QStringList requests;
    // Accelerators held, compared as exact texts.
    QStringList registered;
    // Accelerator -> error text of its next register / unregister requests.
    std::map<QString, QString> registerRefusals;
    std::map<QString, QString> unregisterRefusals;
};

} // namespace tovik
