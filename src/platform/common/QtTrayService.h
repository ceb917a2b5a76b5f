#pragma once
// Tray icons through QSystemTrayIcon: StatusNotifierItem over D-Bus or an
// XEmbed tray icon on X11, an NSStatusItem on macOS.

#include "platform/TrayService.h"

#include <map>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tovik {

class QtTrayService : public TrayService {
    Q_OBJECT
public:
    // `systemMenuOnClick`: the platform already opens an icon's menu on a
    // left click (macOS), so a left click needs no menu of our own.
    explicit QtTrayService(bool systemMenuOnClick, QObject* parent = nullptr);
    ~QtTrayService() override;

    bool contains(const QString& id) const override;
    Status create(const TrayIconProperties& properties, const TrayMenu& menu) override;
    Status setMenu(const QString& id, const TrayMenu& menu) override;
    Status setLook(const QString& id, const QImage& image, const QString& tooltip) override;

private:
    struct Icon {
        std::unique_ptr<QMenu> menu;
        std::unique_ptr<QSystemTrayIcon> icon; // goes first, it refers to the menu
    };

    std::unique_ptr<QMenu> buildMenu(const QString& trayId, const TrayMenu& entries);

    bool m_systemMenuOnClick;
    std::map<QString, Icon> m_icons;
};

} // namespace tovik
