#pragma once
// Icons in the system tray (the menu bar on macOS), each with a menu.

#include "core/Result.h"
#include "core/bus/TrayMessages.h"

#include <QObject>
#include <QString>

namespace tovik {

class TrayService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool contains(const QString& id) const = 0;
    // Fails when an icon with that id exists or the system refuses the icon.
    virtual Status create(const TrayIconProperties& properties, const TrayMenu& menu) = 0;
    // Replaces the whole menu of an existing icon.
    virtual Status setMenu(const QString& id, const TrayMenu& menu) = 0;
    // Replaces the image and the tooltip of an existing icon.
    virtual Status setLook(const QString& id, const QImage& image, const QString& tooltip) = 0;

signals:
    // The user chose an item of an icon's menu.
    void itemChosen(const QString& trayId, const QString& itemId);
};

} // namespace tovik
