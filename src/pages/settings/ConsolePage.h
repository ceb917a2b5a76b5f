#pragma once
// The settings page, shown in the window "console". It lives for the whole
// run (closing the window only hides it), and with it the drawing shortcut's
// handler.

#include "pages/shared/Page.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace tovik {

class BusGlobalShortcuts;
class BusStoreService;
class Catalogue;
class SettingsStore;
class ShortcutManager;

class ConsolePage : public Page {
    Q_OBJECT
public:
    ConsolePage(PageWindow& window, HostBus& bus);
    ~ConsolePage() override;

    QWidget* view() override { return m_view.get(); }

private:
    // One step after the other: language, tray, drawing shortcut, machine id.
    void runStartupChain();
    void settleLanguage();
    void initTray();
    void initShortcut();
    void initMachineId();

    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<BusStoreService> m_stores;
    std::unique_ptr<BusGlobalShortcuts> m_shortcutService;
    std::unique_ptr<ShortcutManager> m_shortcuts;
    std::unique_ptr<SettingsStore> m_settings;
    QString m_machineId;
};

} // namespace tovik
