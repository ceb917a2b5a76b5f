#pragma once
// Icons in the system tray (the menu bar on macOS), each with a menu.

#include "core/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

namespace tovik {

// One entry of a tray menu: an item, or a separator.
struct TrayMenuEntry {
    bool separator = false;
    QString id;
    QString text;
    bool enabled = true;

    static TrayMenuEntry makeSeparator() { return {true, {}, {}, false}; }
    bool operator==(const TrayMenuEntry&) const = default;
};
using TrayMenu = std::vector<TrayMenuEntry>;

struct TrayIconProperties {
    QString id;
    QString tooltip;
    QByteArray png;        // the bytes of a PNG file, already checked to decode
    bool isTemplate = false; // macOS: only the alpha channel counts, tinted by the system
    bool menuOnLeftClick = false;
};

class TrayService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool contains(const QString& id) const = 0;
    // Fails when an icon with that id exists or the system refuses the icon.
    virtual Status create(const TrayIconProperties& properties, const TrayMenu& menu) = 0;
    // Replaces the whole menu of an existing icon.
    virtual Status setMenu(const QString& id, const TrayMenu& menu) = 0;

signals:
    // The user chose an item of an icon's menu.
    void itemChosen(const QString& trayId, const QString& itemId);
};

} // namespace tovik
