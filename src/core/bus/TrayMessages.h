#pragma once
// The tray service on the bus, for the pages:
//   "tray_get_by_id" {"id"}                whether that icon exists (a boolean)
//   "tray_create"    {"id", "icon", "menu", "window", "tooltip"?,
//                     "iconIsTemplate"?, "menuOnLeftClick"?}
//   "tray_set_menu"  {"id", "menu", "window"}
//   "tray_set_look"  {"id", "icon", "tooltip"}   the menu stays
// The others answer null (Nothing).
// "menu" is an array of {"id", "text", "enabled"?} items and
// {"separator": true} entries. A chosen item reaches the window that set the
// menu as "tray-menu-item" {"id"}.
//
// Within the process the icon crosses as a QImage; only its JSON form (for a
// JSON receiver or the log) carries it as the base64 text of a PNG file.

#include "core/Json.h"
#include "core/Result.h"

#include <QImage>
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

Json trayMenuToJson(const TrayMenu& menu);
// The entries of a "menu" member, or what is wrong with it.
Result<TrayMenu> parseTrayMenu(const Json& menu);

// The image of an "icon" member, or what is wrong with it.
Result<QImage> decodeTrayIcon(const Json& icon);
Json encodeTrayIcon(const QImage& icon);

// What the system is given for one icon.
struct TrayIconProperties {
    QString id;
    QString tooltip;
    QImage image;
    bool isTemplate = false; // macOS: only the alpha channel counts, tinted by the system
    bool menuOnLeftClick = false;
};

struct TrayIdRequest {
    QString id;

    Json toJson() const;
    static Result<TrayIdRequest> fromJson(const Json& json);
};

struct TrayIconRequest {
    TrayIconProperties properties;
    TrayMenu menu;
    QString window; // where chosen items go

    Json toJson() const;
    static Result<TrayIconRequest> fromJson(const Json& json);
};

struct TrayMenuRequest {
    QString id;
    TrayMenu menu;
    QString window;

    Json toJson() const;
    static Result<TrayMenuRequest> fromJson(const Json& json);
};

struct TrayLookRequest {
    QString id;
    QImage image;
    QString tooltip;

    Json toJson() const;
    static Result<TrayLookRequest> fromJson(const Json& json);
};

// "tray-menu-item".
struct TrayMenuItem {
    QString id;

    Json toJson() const;
    static Result<TrayMenuItem> fromJson(const Json& json);
};

} // namespace tovik
