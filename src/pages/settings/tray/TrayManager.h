#pragma once
// The tray icon of the settings page and the actions of its menu.
//
// The icon lives in the host's tray service and outlives the page; the page
// creates it once at start-up and gives it a new menu whenever the language
// changes. A chosen item comes back to the page as "tray-menu-item" on its
// own window, and the action runs here. While the host holds the key echo
// back ("echo-held"), the icon shows the paused image and says why.

#include "core/Result.h"
#include "core/bus/TrayMessages.h"
#include "pages/settings/tray/TrayLook.h"

#include <QObject>
#include <QString>

namespace tovik {

class Catalogue;
class EchoPause;
class HostBus;
class PageWindow;
class PlatformInfo;
class SpotlightToggle;

class TrayManager : public QObject {
    Q_OBJECT
public:
    static inline const QString kTrayId = QStringLiteral("TOVIK_TRAY");

    // With `echoPause` the menu offers to pause and resume the key echo, its
    // text following the pause; with `spotlight`, to switch the spotlight on
    // and off, likewise.
    TrayManager(HostBus& bus, Catalogue& catalogue, PlatformInfo& platform, PageWindow& window,
                EchoPause* echoPause = nullptr, SpotlightToggle* spotlight = nullptr,
                QObject* parent = nullptr);

    // Creates the icon with a fresh menu, or, when the icon already exists,
    // only gives it a fresh menu. A failure to create the icon is logged and
    // swallowed; a failure before that (looking up the icon, building the
    // menu, reading the image) is returned.
    Status createTray();

    // Gives the existing icon a fresh menu in the current language; does
    // nothing when there is no icon yet or anything fails.
    void updateTray();

    // The menu in the catalogue's current language.
    Result<TrayMenu> buildTrayMenu();

private:
    Result<bool> trayExists();
    void followEchoHold(const EchoHold& hold);
    void applyLook();
    void setMenu(const TrayMenu& menu);
    void onItemChosen(const QString& itemId);
    void showConsole();

    HostBus& m_bus;
    Catalogue& m_catalogue;
    PlatformInfo& m_platform;
    PageWindow& m_window;
    EchoPause* m_echoPause;
    SpotlightToggle* m_spotlight;
    EchoHold m_hold;
};

} // namespace tovik
