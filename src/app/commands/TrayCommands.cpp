#include "app/commands/TrayCommands.h"

#include "core/bus/HostBus.h"

#include <QImage>

#include <map>
#include <memory>
#include <type_traits>

namespace tovik {
namespace {

const ArgSpec kId{QStringLiteral("id"), ArgSpec::Type::String};
const ArgSpec kMenu{QStringLiteral("menu"), ArgSpec::Type::Array};
const ArgSpec kWindow{QStringLiteral("window"), ArgSpec::Type::String};

QString text(const Json& args, const char* name) {
    return QString::fromStdString(args.at(name).get<std::string>());
}

// An optional member of the given type, or its default when absent.
template <typename T>
Result<T> optional(const Json& args, const char* name, T fallback) {
    if (!args.contains(name))
        return fallback;
    const Json& value = args.at(name);
    const bool right = std::is_same_v<T, bool> ? value.is_boolean() : value.is_string();
    if (!right)
        return Error{QStringLiteral("invalid args `%1` for command `tray_create`")
                         .arg(QLatin1String(name))};
    if constexpr (std::is_same_v<T, bool>)
        return value.get<bool>();
    else
        return QString::fromStdString(value.get<std::string>());
}

} // namespace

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
        if (!entry.contains("id") || !entry.at("id").is_string())
            return wrong("has no id");
        if (!entry.contains("text") || !entry.at("text").is_string())
            return wrong("has no text");
        if (entry.contains("enabled") && !entry.at("enabled").is_boolean())
            return wrong("has an enabled flag that is not a boolean");
        TrayMenuEntry item;
        item.id = QString::fromStdString(entry.at("id").get<std::string>());
        item.text = QString::fromStdString(entry.at("text").get<std::string>());
        item.enabled = entry.value("enabled", true);
        if (item.id.isEmpty())
            return wrong("has an empty id");
        entries.push_back(std::move(item));
    }
    return entries;
}

Result<QByteArray> decodeTrayIcon(const Json& icon) {
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (!icon.is_string())
        return Error{QStringLiteral("the tray icon is not a base64 text")};
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(icon.get<std::string>()),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return Error{QStringLiteral("the tray icon is not a base64 text")};
    const QByteArray& bytes = *decoded;
    if (!bytes.startsWith(kPngSignature) || QImage::fromData(bytes, "PNG").isNull())
        return Error{QStringLiteral("the tray icon is not a PNG image")};
    return bytes;
}

void registerTrayCommands(HostBus& bus, TrayService& tray) {
    // The window whose page set each icon's current menu.
    auto owners = std::make_shared<std::map<QString, QString>>();

    QObject::connect(&tray, &TrayService::itemChosen, &bus,
                     [&bus, owners](const QString& trayId, const QString& itemId) {
                         const auto it = owners->find(trayId);
                         if (it == owners->end())
                             return;
                         bus.emitEvent(EventTarget::label(it->second),
                                       QStringLiteral("tray-menu-item"),
                                       Json{{"id", itemId.toStdString()}});
                     });

    bus.registerCommand(QStringLiteral("tray_get_by_id"), {kId},
                        [&tray](const Json& args, CommandReply reply) {
                            reply(Json(tray.contains(text(args, "id"))));
                        });

    bus.registerCommand(
        QStringLiteral("tray_create"),
        {kId, {QStringLiteral("icon"), ArgSpec::Type::String}, kMenu, kWindow},
        [&tray, owners](const Json& args, CommandReply reply) {
            if (tray.contains(text(args, "id"))) {
                reply(Error{QStringLiteral("a tray icon with id %1 exists already")
                                .arg(text(args, "id"))});
                return;
            }
            const Result<TrayMenu> menu = parseTrayMenu(args.at("menu"));
            const Result<QByteArray> png = decodeTrayIcon(args.at("icon"));
            const Result<QString> tooltip = optional(args, "tooltip", QString());
            const Result<bool> isTemplate = optional(args, "iconIsTemplate", false);
            const Result<bool> onLeftClick = optional(args, "menuOnLeftClick", false);
            for (const Status& check : {menu.status(), png.status(), tooltip.status(),
                                        isTemplate.status(), onLeftClick.status()}) {
                if (!check) {
                    reply(Error{check.error()});
                    return;
                }
            }
            TrayIconProperties properties{text(args, "id"), tooltip.value(), png.value(), isTemplate.value(),
                              onLeftClick.value()};
            const Status created = tray.create(properties, menu.value());
            if (!created) {
                reply(Error{created.error()});
                return;
            }
            (*owners)[properties.id] = text(args, "window");
            reply(Json(nullptr));
        });

    bus.registerCommand(QStringLiteral("tray_set_menu"), {kId, kMenu, kWindow},
                        [&tray, owners](const Json& args, CommandReply reply) {
                            const Result<TrayMenu> menu = parseTrayMenu(args.at("menu"));
                            if (!menu) {
                                reply(Error{menu.error()});
                                return;
                            }
                            const QString id = text(args, "id");
                            if (!tray.contains(id)) {
                                reply(Error{QStringLiteral("no tray icon with id %1").arg(id)});
                                return;
                            }
                            const Status set = tray.setMenu(id, menu.value());
                            if (!set) {
                                reply(Error{set.error()});
                                return;
                            }
                            (*owners)[id] = text(args, "window");
                            reply(Json(nullptr));
                        });
}

} // namespace tovik
