#include "ConsolePage.h"

#include "host/HostBus.h"
#include "host/Logging.h"
#include "pages/shared/BusGlobalShortcuts.h"
#include "pages/shared/BusStoreService.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/InitialLanguage.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "pages/shared/ShortcutManager.h"
#include "platform/PageWindow.h"

#include <QTimer>

namespace tovik {

ConsolePage::ConsolePage(PageWindow& window, HostBus& bus)
    : Page(window, bus), m_view(std::make_unique<QWidget>()),
      m_catalogue(std::make_unique<Catalogue>()), m_stores(std::make_unique<BusStoreService>(bus)),
      m_shortcutService(std::make_unique<BusGlobalShortcuts>(bus, window.label())) {
    m_shortcuts = std::make_unique<ShortcutManager>(*m_shortcutService, [this] {
        this->bus().invoke(QStringLiteral("trigger_drawing_mode"), Json::object(), nullptr);
    });
    m_settings = std::make_unique<SettingsStore>(bus, *m_stores, m_shortcuts.get());

    // After the host has finished its own start-up step.
    QTimer::singleShot(0, this, &ConsolePage::runStartupChain);
}

ConsolePage::~ConsolePage() = default;

void ConsolePage::runStartupChain() {
    settleLanguage();
    initTray();
    initShortcut();
    initMachineId();
}

void ConsolePage::settleLanguage() {
    const QString language = getInitialLanguage(*m_settings, bus());
    if (language != m_catalogue->language())
        m_catalogue->setLanguage(language);
}

void ConsolePage::initTray() {
    // The tray icon and its menu are created here once the tray exists.
}

void ConsolePage::initShortcut() {
    const Result<Json> record = m_settings->loadSettings();
    if (!record) {
        m_shortcuts->initShortcut(Result<QString>(Error{record.error()}));
        return;
    }
    m_shortcuts->initShortcut(
        DrawingSettings::fromJson(record.value().value("drawing", Json())).toggleShortcut);
}

void ConsolePage::initMachineId() {
    const CommandResult id = bus().invokeSync(QStringLiteral("get_machine_id"), Json::object());
    if (!id || !id.value().is_string()) {
        qCWarning(lcConsole).noquote()
            << "Failed to get machine ID:" << (id ? toQString(id.value()) : id.error());
        return;
    }
    m_machineId = QString::fromStdString(id.value().get<std::string>());
    qCInfo(lcConsole).noquote() << "Machine ID initialized:" << m_machineId;
}

} // namespace tovik
