#include "TrayManager.h"

#include "core/AppConfig.h"
#include "core/Logging.h"
#include "core/PageWindow.h"
#include "core/bus/HostBus.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/shared/Catalogue.h"

#include <QFile>

namespace tovik {
namespace {

// One row of the menu: an item, or a separator when `id` is empty.
struct MenuRow {
    const char* id;
    const char* textKey;
    bool enabled;
};

constexpr MenuRow kMenu[] = {
    {"show", "tray.preferences", true},
    {"refresh_monitors", "tray.resetWindow", true},
    {nullptr, nullptr, false},
    {"website", "tray.website", true},
    {nullptr, nullptr, false},
    {"version", "tray.version", false},
    {"restart", "tray.restart", true},
    {"quit", "tray.quit", true},
};

Result<QString> answerText(const CommandResult& answer, const char* what) {
    if (!answer)
        return Error{answer.error()};
    if (!answer.value().is_string())
        return Error{QStringLiteral("%1 is not a text: %2")
                         .arg(QLatin1String(what), toQString(answer.value()))};
    return QString::fromStdString(answer.value().get<std::string>());
}

} // namespace

TrayManager::TrayManager(HostBus& bus, Catalogue& catalogue, PlatformInfo& platform,
                         PageWindow& window, QObject* parent)
    : QObject(parent), m_bus(bus), m_catalogue(catalogue), m_platform(platform),
      m_window(window) {
    m_bus.listenOnWindow(m_window.label(), QStringLiteral("tray-menu-item"), this,
                         [this](const Json& payload) {
                             if (payload.is_object() && payload.contains("id") &&
                                 payload.at("id").is_string())
                                 onItemChosen(
                                     QString::fromStdString(payload.at("id").get<std::string>()));
                         });
}

Result<Json> TrayManager::buildTrayMenu() {
    const Result<QString> version =
        answerText(m_bus.invokeSync(QStringLiteral("app_version"), Json::object()), "version");
    if (!version)
        return Error{version.error()};

    Json menu = Json::array();
    for (const MenuRow& row : kMenu) {
        if (!row.id) {
            menu.push_back(Json{{"separator", true}});
            continue;
        }
        const QString text = m_catalogue.translate(QLatin1String(row.textKey),
                                                   {{QStringLiteral("version"), version.value()}});
        menu.push_back(Json{{"id", row.id}, {"text", text.toStdString()}, {"enabled", row.enabled}});
    }
    return menu;
}

Result<bool> TrayManager::trayExists() {
    const CommandResult found = m_bus.invokeSync(QStringLiteral("tray_get_by_id"),
                                                 Json{{"id", kTrayId.toStdString()}});
    if (!found)
        return Error{found.error()};
    if (!found.value().is_boolean())
        return Error{QStringLiteral("tray_get_by_id answered %1").arg(toQString(found.value()))};
    return found.value().get<bool>();
}

void TrayManager::setMenu(const Json& menu) {
    // Not awaited: a failure leaves the previous menu in place.
    m_bus.invoke(QStringLiteral("tray_set_menu"),
                 Json{{"id", kTrayId.toStdString()},
                      {"menu", menu},
                      {"window", m_window.label().toStdString()}},
                 nullptr);
}

Status TrayManager::createTray() {
    const Result<bool> exists = trayExists();
    if (!exists)
        return exists.status();
    const Result<Json> menu = buildTrayMenu();
    if (!menu)
        return menu.status();
    if (exists.value()) {
        setMenu(menu.value());
        return Status::ok();
    }

    const bool mac = m_platform.isMac();
    const QString iconPath =
        mac ? QStringLiteral(":/assets/tray-template.png") : QStringLiteral(":/assets/tray.png");
    QFile iconFile(iconPath);
    if (!iconFile.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("cannot read %1: %2").arg(iconPath, iconFile.errorString())};
    const QByteArray icon = iconFile.readAll();

    const CommandResult created = m_bus.invokeSync(
        QStringLiteral("tray_create"),
        Json{{"id", kTrayId.toStdString()},
             {"tooltip", config::kProductName.toStdString()},
             {"icon", icon.toBase64().toStdString()},
             {"iconIsTemplate", mac},
             {"menuOnLeftClick", true},
             {"menu", menu.value()},
             {"window", m_window.label().toStdString()}});
    if (!created) {
        qCWarning(lcConsole).noquote() << "Failed to create tray icon:" << created.error();
        return Status::ok();
    }
    qCInfo(lcConsole).noquote() << "Tray icon created successfully";
    return Status::ok();
}

void TrayManager::updateTray() {
    const Result<bool> exists = trayExists();
    if (!exists || !exists.value())
        return;
    const Result<Json> menu = buildTrayMenu();
    if (!menu)
        return;
    setMenu(menu.value());
}

void TrayManager::onItemChosen(const QString& itemId) {
    if (itemId == QLatin1String("show")) {
        showConsole();
    } else if (itemId == QLatin1String("refresh_monitors")) {
        m_bus.invoke(QStringLiteral("refresh_monitors"), Json{{"emitEvent", true}}, nullptr);
    } else if (itemId == QLatin1String("website")) {
        m_bus.invoke(QStringLiteral("shell_open"), Json{{"path", config::kWebsite.toStdString()}},
                     nullptr);
    } else if (itemId == QLatin1String("restart")) {
        m_bus.invoke(QStringLiteral("process_restart"), Json::object(), nullptr);
    } else if (itemId == QLatin1String("quit")) {
        m_bus.invoke(QStringLiteral("process_exit"), Json{{"code", 0}}, nullptr);
    }
}

void TrayManager::showConsole() {
    // Each step only after the previous one succeeded.
    if (!m_window.show())
        return;
    if (!m_window.setFocus())
        return;
    (void)m_window.unminimize();
}

} // namespace tovik
