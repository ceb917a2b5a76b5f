#pragma once
// The page's view of the host's global shortcut service: commands on the bus,
// and the "shortcut-event" events that the host sends to this page's window.

#include "core/GlobalShortcuts.h"

namespace tovik {

class HostBus;

class BusGlobalShortcuts : public GlobalShortcuts {
    Q_OBJECT
public:
    BusGlobalShortcuts(HostBus& bus, QString windowLabel);

    Status registerShortcut(const QString& accelerator) override;
    Status unregisterShortcut(const QString& accelerator) override;
    bool isRegistered(const QString& accelerator) const override;

private:
    HostBus& m_bus;
    QString m_windowLabel;
};

} // namespace tovik
