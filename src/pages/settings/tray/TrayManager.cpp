#include "TrayManager.h"

#include "core/AppConfig.h"
#include "core/Logging.h"
#include "core/PageWindow.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "core/bus/ServiceMessages.h"
#include "pages/settings/EchoPause.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/SpotlightToggle.h"
#include "pages/settings/HostActionShortcuts.h"
#include "pages/shared/Catalogue.h"

#include <QImage>

namespace tovik {
namespace {

// A state an item switches; its text says what choosing it will do.
enum class Switch { None, EchoPause, Spotlight };

// One row of the menu: an item, or a separator when `id` is empty.
struct MenuRow {
    const char* id;
    const char* textKey;
    bool enabled;
    Switch switches = Switch::None;
    const char* onTextKey = nullptr; // the text while the state is on
};

constexpr char kPauseEcho[] = "pause_echo";
constexpr char kSpotlight[] = "spotlight";
constexpr char kZoom[] = "zoom";
constexpr char kBreakTimer[] = "break_timer";
constexpr char kTimerWindow[] = "timer_window";

constexpr MenuRow kMenu[] = {
    {"show", "tray.preferences", true},
    {"refresh_monitors", "tray.resetWindow", true},
    {kPauseEcho, "tray.pauseEcho", true, Switch::EchoPause, "tray.resumeEcho"},
    {kSpotlight, "tray.spotlightOn", true, Switch::Spotlight, "tray.spotlightOff"},
    {kZoom, "tray.zoom", true},
    {kBreakTimer, "tray.breakTimer", true},
    {kTimerWindow, "tray.timerWindow", true},
    {nullptr, nullptr, false},
    {"website", "tray.website", true},
    {nullptr, nullptr, false},
    {"version", "tray.version", false},
    {"restart", "tray.restart", true},
    {"quit", "tray.quit", true},
};

// Nothing for an item without a state, or whose state this page does not offer.
std::optional<bool> switchState(Switch which, const EchoPause* pause,
                                const SpotlightToggle* spotlight) {
    switch (which) {
    case Switch::EchoPause: return pause ? std::optional<bool>(pause->paused()) : std::nullopt;
    case Switch::Spotlight: return spotlight ? std::optional<bool>(spotlight->isOn()) : std::nullopt;
    case Switch::None: break;
    }
    return std::nullopt;
}

} // namespace

TrayManager::TrayManager(HostBus& bus, Catalogue& catalogue, PlatformInfo& platform,
                         PageWindow& window, EchoPause* echoPause, SpotlightToggle* spotlight,
                         QObject* parent)
    : QObject(parent), m_bus(bus), m_catalogue(catalogue), m_platform(platform),
      m_window(window), m_echoPause(echoPause), m_spotlight(spotlight) {
    m_bus.listenOnWindow(m_window.label(), events::trayMenuItem, this,
                         [this](const TrayMenuItem& item) { onItemChosen(item.id); });
    // The item says what choosing it will do, whichever way the pause came.
    if (m_echoPause)
        connect(m_echoPause, &EchoPause::pausedChanged, this, &TrayManager::updateTray);
    if (m_spotlight)
        connect(m_spotlight, &SpotlightToggle::switched, this, &TrayManager::updateTray);
    m_bus.listenApp(events::echoHeld, this,
                    [this](const EchoHold& hold) { followEchoHold(hold); });
}

void TrayManager::followEchoHold(const EchoHold& hold) {
    if (hold == m_hold)
        return;
    m_hold = hold;
    applyLook();
}

// Not awaited, as the menu: a failure leaves the previous look.
void TrayManager::applyLook() {
    const Result<bool> exists = trayExists();
    if (!exists || !exists.value())
        return;
    const TrayLook look = trayLook(m_hold, m_platform.isMac(), m_platform.isWaylandSession(), m_catalogue);
    const QImage image(look.imagePath);
    if (image.isNull())
        return;
    m_bus.invoke(commands::traySetLook, TrayLookRequest{kTrayId, image, look.tooltip}, nullptr);
}

Result<TrayMenu> TrayManager::buildTrayMenu() {
    const Result<QString> version = m_bus.invokeSync(commands::appVersion);
    if (!version)
        return Error{version.error()};

    TrayMenu menu;
    for (const MenuRow& row : kMenu) {
        if (!row.id) {
            menu.push_back(TrayMenuEntry::makeSeparator());
            continue;
        }
        const std::optional<bool> on = switchState(row.switches, m_echoPause, m_spotlight);
        if (row.switches != Switch::None && !on)
            continue;
        const QString text =
            m_catalogue.translate(QLatin1String(on.value_or(false) ? row.onTextKey : row.textKey),
                                  {{QStringLiteral("version"), version.value()}});
        menu.push_back(TrayMenuEntry{false, QLatin1String(row.id), text, row.enabled});
    }
    return menu;
}

Result<bool> TrayManager::trayExists() {
    return m_bus.invokeSync(commands::trayGetById, TrayIdRequest{kTrayId});
}

void TrayManager::setMenu(const TrayMenu& menu) {
    // Not awaited: a failure leaves the previous menu in place.
    m_bus.invoke(commands::traySetMenu, TrayMenuRequest{kTrayId, menu, m_window.label()}, nullptr);
}

Status TrayManager::createTray() {
    const Result<bool> exists = trayExists();
    if (!exists)
        return exists.status();
    const Result<TrayMenu> menu = buildTrayMenu();
    if (!menu)
        return menu.status();
    if (exists.value()) {
        setMenu(menu.value());
        return Status::ok();
    }

    const bool mac = m_platform.isMac();
    const TrayLook look = trayLook(m_hold, mac, m_platform.isWaylandSession(), m_catalogue);
    const QImage icon(look.imagePath);
    if (icon.isNull())
        return Error{QStringLiteral("cannot read %1").arg(look.imagePath)};

    const Result<Nothing> created = m_bus.invokeSync(
        commands::trayCreate, TrayIconRequest{{kTrayId, look.tooltip, icon, mac,
                                               /*menuOnLeftClick=*/true},
                                              menu.value(),
                                              m_window.label()});
    if (!created) {
        // Handled here: start-up goes on without an icon.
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
    const Result<TrayMenu> menu = buildTrayMenu();
    if (!menu)
        return;
    setMenu(menu.value());
    // The tooltip says why in the new language too.
    if (m_hold.any())
        applyLook();
}

void TrayManager::onItemChosen(const QString& itemId) {
    if (itemId == QLatin1String("show")) {
        showConsole();
    } else if (itemId == QLatin1String("refresh_monitors")) {
        m_bus.invoke(commands::refreshMonitors, RefreshRequest{true}, nullptr);
    } else if (itemId == QLatin1String(kPauseEcho) && m_echoPause) {
        m_echoPause->toggle();
    } else if (itemId == QLatin1String(kSpotlight) && m_spotlight) {
        m_spotlight->toggle();
    } else if (itemId == QLatin1String(kZoom)) {
        askToZoom(m_bus);
    } else if (itemId == QLatin1String(kBreakTimer)) {
        askToStartBreakTimer(m_bus);
    } else if (itemId == QLatin1String(kTimerWindow)) {
        m_bus.invoke(commands::showTimerWindow,
                     TimerWindowRequest{m_catalogue.translate(QStringLiteral("tray.timerWindowTitle"))}, nullptr);
    } else if (itemId == QLatin1String("website")) {
        m_bus.invoke(commands::shellOpen, OpenRequest{config::kWebsite}, nullptr);
    } else if (itemId == QLatin1String("restart")) {
        m_bus.invoke(commands::processRestart, nullptr);
    } else if (itemId == QLatin1String("quit")) {
        m_bus.invoke(commands::processExit, ExitRequest{0}, nullptr);
    }
}

void TrayManager::showConsole() {
    // Each step only after the previous one succeeded.
    if (!m_window.show())
        return;
    if (!m_window.setFocus())
        return;
    (void)m_window.unminimize(); // a refusal leaves the window as it is
}

} // namespace tovik
