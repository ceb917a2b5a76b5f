#include "core/bus/TrayMessages.h"

#include "core/bus/JsonMembers.h"

#include <QBuffer>

namespace tovik {
namespace {

Error badArgument(const char* name) {
    return Error{QStringLiteral("invalid args `%1` for command `tray_create`").arg(QLatin1String(name))};
}

} // namespace

Json trayMenuToJson(const TrayMenu& menu) {
    Json json = Json::array();
    for (const TrayMenuEntry& entry : menu) {
        if (entry.separator)
            json.push_back(Json{{"separator", true}});
        else
            json.push_back(Json{{"id", entry.id.toStdString()},
                                {"text", entry.text.toStdString()},
                                {"enabled", entry.enabled}});
    }
    return json;
}

Result<TrayMenu> parseTrayMenu(const Json& menu) {
    if (!menu.is_array())
        return Error{QStringLiteral("the menu is not an array")};
    TrayMenu entries;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const Json& entry = menu[i];
        const auto wrong = [i](const char* what) {
            return Error{QStringLiteral("menu entry %1 %2").arg(i).arg(QLatin1String(what))};
        };
        if (!entry.is_object())
            return wrong("is not an object");
        if (entry.contains("separator")) {
            if (entry.at("separator") != Json(true))
                return wrong("has a separator that is not true");
            entries.push_back(TrayMenuEntry::makeSeparator());
            continue;
        }
        const Result<QString> id = json::text(entry, "id");
        if (!id)
            return wrong("has no id");
        const Result<QString> text = json::text(entry, "text");
        if (!text)
            return wrong("has no text");
        const Result<bool> enabled = json::flag(entry, "enabled", true);
        if (!enabled)
            return wrong("has an enabled flag that is not a boolean");
        if (id.value().isEmpty())
            return wrong("has an empty id");
        entries.push_back(TrayMenuEntry{false, id.value(), text.value(), enabled.value()});
    }
    return entries;
}

Result<QImage> decodeTrayIcon(const Json& icon) {
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (!icon.is_string())
        return Error{QStringLiteral("the tray icon is not a base64 text")};
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(icon.get<std::string>()),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return Error{QStringLiteral("the tray icon is not a base64 text")};
    const QByteArray& bytes = *decoded;
    QImage image;
    if (!bytes.startsWith(kPngSignature) || !image.loadFromData(bytes, "PNG"))
        return Error{QStringLiteral("the tray icon is not a PNG image")};
    return image;
}

Json encodeTrayIcon(const QImage& icon) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

Json TrayIdRequest::toJson() const { return Json{{"id", id.toStdString()}}; }

Result<TrayIdRequest> TrayIdRequest::fromJson(const Json& json) {
    return json::oneText<TrayIdRequest>(json, "id");
}

Json TrayIconRequest::toJson() const {
    return Json{{"id", properties.id.toStdString()},
                {"tooltip", properties.tooltip.toStdString()},
                {"icon", encodeTrayIcon(properties.image)},
                {"iconIsTemplate", properties.isTemplate},
                {"menuOnLeftClick", properties.menuOnLeftClick},
                {"menu", trayMenuToJson(menu)},
                {"window", window.toStdString()}};
}

Result<TrayIconRequest> TrayIconRequest::fromJson(const Json& json) {
    TrayIconRequest request;
    const Result<QString> id = json::text(json, "id");
    const Result<QString> window = json::text(json, "window");
    const Result<TrayMenu> menu = parseTrayMenu(json::valueOf(json, "menu"));
    const Result<QImage> icon = decodeTrayIcon(json::valueOf(json, "icon"));
    for (const Status& check : {id.status(), window.status(), menu.status(), icon.status()})
        if (!check)
            return Error{check.error()};
    request.properties.id = id.value();
    request.window = window.value();
    request.menu = menu.value();
    request.properties.image = icon.value();

    if (const Json* tooltip = json::member(json, "tooltip")) {
        if (!tooltip->is_string())
            return badArgument("tooltip");
        request.properties.tooltip = QString::fromStdString(tooltip->get<std::string>());
    }
    const Result<bool> isTemplate = json::flag(json, "iconIsTemplate", false);
    if (!isTemplate)
        return badArgument("iconIsTemplate");
    const Result<bool> onLeftClick = json::flag(json, "menuOnLeftClick", false);
    if (!onLeftClick)
        return badArgument("menuOnLeftClick");
    request.properties.isTemplate = isTemplate.value();
    request.properties.menuOnLeftClick = onLeftClick.value();
    return request;
}

Json TrayMenuRequest::toJson() const {
    return Json{{"id", id.toStdString()},
                {"menu", trayMenuToJson(menu)},
                {"window", window.toStdString()}};
}

Result<TrayMenuRequest> TrayMenuRequest::fromJson(const Json& json) {
    const Result<QString> id = json::text(json, "id");
    const Result<QString> window = json::text(json, "window");
    const Result<TrayMenu> menu = parseTrayMenu(json::valueOf(json, "menu"));
    for (const Status& check : {id.status(), window.status(), menu.status()})
        if (!check)
            return Error{check.error()};
    return TrayMenuRequest{id.value(), menu.value(), window.value()};
}

Json TrayLookRequest::toJson() const {
    return Json{{"id", id.toStdString()},
                {"icon", encodeTrayIcon(image)},
                {"tooltip", tooltip.toStdString()}};
}

Result<TrayLookRequest> TrayLookRequest::fromJson(const Json& json) {
    const Result<QString> id = json::text(json, "id");
    const Result<QImage> icon = decodeTrayIcon(json::valueOf(json, "icon"));
    const Result<QString> tooltip = json::text(json, "tooltip");
    for (const Status& check : {id.status(), icon.status(), tooltip.status()})
        if (!check)
            return Error{check.error()};
    return TrayLookRequest{id.value(), icon.value(), tooltip.value()};
}

Json TrayMenuItem::toJson() const { return Json{{"id", id.toStdString()}}; }

Result<TrayMenuItem> TrayMenuItem::fromJson(const Json& json) {
    return json::oneText<TrayMenuItem>(json, "id");
}

} // namespace tovik
