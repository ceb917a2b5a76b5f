#include "QtTrayService.h"

#include "core/Logging.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace tovik {

QtTrayService::QtTrayService(bool systemMenuOnClick, QObject* parent)
    : TrayService(parent), m_systemMenuOnClick(systemMenuOnClick) {}

QtTrayService::~QtTrayService() = default;

bool QtTrayService::contains(const QString& id) const { return m_icons.count(id) > 0; }

std::unique_ptr<QMenu> QtTrayService::buildMenu(const QString& trayId, const TrayMenu& entries) {
    auto menu = std::make_unique<QMenu>();
    QStringList texts; // for the debug line
    for (const TrayMenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            texts << QStringLiteral("---");
            continue;
        }
        // No mnemonics: an "&" is shown as written.
        QAction* action =
            menu->addAction(QString(entry.text).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setEnabled(entry.enabled);
        connect(action, &QAction::triggered, this,
                [this, trayId, itemId = entry.id] { emit itemChosen(trayId, itemId); });
        texts << (entry.enabled ? entry.text : QStringLiteral("(%1)").arg(entry.text));
    }
    qCDebug(lcTray).noquote() << QStringLiteral("menu of %1: %2").arg(trayId, texts.join(" | "));
    return menu;
}

Status QtTrayService::create(const TrayIconProperties& properties, const TrayMenu& entries) {
    if (contains(properties.id))
        return Error{QStringLiteral("a tray icon with id %1 exists already").arg(properties.id)};
    if (properties.image.isNull())
        return Error{QStringLiteral("the tray icon is empty")};
    QIcon image(QPixmap::fromImage(properties.image));
    image.setIsMask(properties.isTemplate);

    Icon icon{buildMenu(properties.id, entries), std::make_unique<QSystemTrayIcon>(image)};
    QSystemTrayIcon* tray = icon.icon.get();
    tray->setToolTip(properties.tooltip);
    tray->setContextMenu(icon.menu.get());
    if (properties.menuOnLeftClick && !m_systemMenuOnClick) {
        connect(tray, &QSystemTrayIcon::activated, this,
                [this, id = properties.id](QSystemTrayIcon::ActivationReason reason) {
                    // A click soon after the previous one comes as a double click.
                    if (reason != QSystemTrayIcon::Trigger &&
                        reason != QSystemTrayIcon::DoubleClick)
                        return;
                    const auto it = m_icons.find(id);
                    if (it != m_icons.end())
                        it->second.menu->popup(QCursor::pos());
                });
    }
    tray->show();
    m_icons.emplace(properties.id, std::move(icon));
    qCDebug(lcTray).noquote() << QStringLiteral("tray icon %1 shown; system tray %2")
                                     .arg(properties.id, QSystemTrayIcon::isSystemTrayAvailable()
                                                       ? QStringLiteral("available")
                                                       : QStringLiteral("not available"));
    return Status::ok();
}

Status QtTrayService::setMenu(const QString& id, const TrayMenu& entries) {
    const auto it = m_icons.find(id);
    if (it == m_icons.end())
        return Error{QStringLiteral("no tray icon with id %1").arg(id)};
    std::unique_ptr<QMenu> menu = buildMenu(id, entries);
    it->second.icon->setContextMenu(menu.get());
    // The old menu may be open right now; it goes once control returns to the loop.
    it->second.menu.release()->deleteLater();
    it->second.menu = std::move(menu);
    return Status::ok();
}

Status QtTrayService::setLook(const QString& id, const QImage& image, const QString& tooltip) {
    const auto it = m_icons.find(id);
    if (it == m_icons.end())
        return Error{QStringLiteral("no tray icon with id %1").arg(id)};
    it->second.icon->setIcon(QIcon(QPixmap::fromImage(image)));
    it->second.icon->setToolTip(tooltip);
    return Status::ok();
}

} // namespace tovik
