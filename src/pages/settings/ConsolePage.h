#pragma once
// The settings page, shown in the window "console". It lives for the whole
// run (closing the window only hides it), and with it the tray menu's actions
// and the drawing shortcut's handler.
//
// It runs the page-side start-up chain, shows the tab bar with the panel of
// the selected tab, and gives the panels the shared services: the store, the
// catalogue, the message area and the platform query.

#include "core/Page.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/shell/PageAddress.h"

#include "core/Result.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace tovik {

class ActionShortcut;
class BusGlobalShortcuts;
class BusStoreService;
class Catalogue;
class EchoPause;
class PlatformInfo;
class SettingsModel;
class ShortcutManager;
class Snackbar;
class SpotlightToggle;
class TabBar;
class TabPanel;
class TrayManager;

class ConsolePage : public Page {
    Q_OBJECT
public:
    // `address` is the page path with its query ("/?tabno=3").
    ConsolePage(PageWindow& window, HostBus& bus, const QString& address = QStringLiteral("/"));
    ~ConsolePage() override;

    QWidget* view() override { return m_view.get(); }

    int selectedTab() const { return m_selectedTab; }
    // The page address as last written: the path with "tabno" of the selected tab.
    QString address() const { return m_address.toString(); }
    QString machineId() const { return m_machineId; }

    void selectTab(int id);
    Catalogue& catalogue() { return *m_catalogue; }
    Snackbar& snackbar() { return *m_snackbar; }
    TabBar& tabBar() { return *m_tabBar; }
    TabPanel& tabPanel() { return *m_tabPanel; }

private:
    void buildView();
    void showPanel();
    void retranslate();

    // One step after the other: language, tray, drawing shortcut, machine id;
    // a step's unhandled failure ends the chain.
    void runStartupChain();
    void settleLanguage();
    Status initTray();
    void initShortcut();
    Status initMachineId();

    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<BusStoreService> m_stores;
    std::unique_ptr<BusGlobalShortcuts> m_shortcutService;
    std::unique_ptr<ShortcutManager> m_shortcuts;
    std::unique_ptr<EchoPause> m_echoPause;
    std::unique_ptr<SettingsModel> m_settings;
    std::unique_ptr<SpotlightToggle> m_spotlight;
    std::unique_ptr<ActionShortcut> m_breakTimer;
    std::unique_ptr<ActionShortcut> m_zoom;
    std::unique_ptr<PlatformInfo> m_platform;
    std::unique_ptr<TrayManager> m_tray;
    TabBar* m_tabBar = nullptr;
    TabPanel* m_tabPanel = nullptr;
    Snackbar* m_snackbar = nullptr;
    std::unique_ptr<PanelContext> m_panelContext;
    PageAddress m_address;
    int m_selectedTab = 1;
    bool m_retranslatePending = false;
    QString m_machineId;
};

} // namespace tovik
