#include "ConsolePage.h"

#include "core/Logging.h"
#include "core/PageWindow.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "pages/settings/EchoPause.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/SpotlightToggle.h"
#include "pages/settings/HostActionShortcuts.h"
#include "pages/settings/panels/DrawingPanel.h"
#include "pages/settings/shell/ConsoleLook.h"
#include "pages/settings/shell/ConsoleTabs.h"
#include "pages/settings/shell/PageGuards.h"
#include "pages/settings/shell/Snackbar.h"
#include "pages/settings/shell/TabBar.h"
#include "pages/settings/shell/TabPanel.h"
#include "pages/settings/shell/WindowMinimumSize.h"
#include "pages/settings/tray/TrayManager.h"
#include "pages/shared/BusGlobalShortcuts.h"
#include "pages/shared/BusStoreService.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/InitialLanguage.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/ShortcutManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tovik {

ConsolePage::ConsolePage(PageWindow& window, HostBus& bus, const QString& address)
    : Page(window, bus), m_view(std::make_unique<QWidget>()),
      m_catalogue(std::make_unique<Catalogue>()), m_stores(std::make_unique<BusStoreService>(bus)),
      m_shortcutService(std::make_unique<BusGlobalShortcuts>(bus, window.label())),
      m_platform(std::make_unique<PlatformInfo>(bus)), m_address(address) {
    m_shortcuts = std::make_unique<ShortcutManager>(*m_shortcutService, [this] {
        this->bus().invoke(commands::triggerDrawingMode, DrawingModeRequest{}, nullptr);
    });
    m_settings = std::make_unique<SettingsModel>(bus, *m_stores, m_shortcuts.get());
    m_echoPause = std::make_unique<EchoPause>(bus, *m_shortcuts);
    m_spotlight = std::make_unique<SpotlightToggle>(*m_settings, *m_shortcuts);
    m_zoom = makeZoomShortcut(bus, *m_shortcuts);
    m_breakTimer = makeBreakTimerShortcut(bus, *m_shortcuts);
    m_tray = std::make_unique<TrayManager>(bus, *m_catalogue, *m_platform, window,
                                           m_echoPause.get(), m_spotlight.get());

    buildView();
    m_panelContext = std::make_unique<PanelContext>(
        PanelContext{bus, *m_settings, *m_catalogue, *m_snackbar, *m_platform,
                     m_echoPause.get(), m_spotlight.get(), m_breakTimer.get(), m_zoom.get()});

    // Other programs of the session pause the echo and switch the spotlight
    // as the tray menu does, so that its texts follow.
    bus.listenOnWindow(
        window.label(), events::echoPauseAsked, this,
        [this](const EchoPauseRequest& asked) { m_echoPause->setPaused(asked.paused); });
    bus.listenOnWindow(window.label(), events::spotlightToggleAsked, this,
                       [this](const Nothing&) { m_spotlight->toggle(); });
    // The tray menu follows every stored language, whoever stored it.
    bus.listenOnWindow(window.label(), events::languageUpdated, this,
                       [this](const Json&) { m_tray->updateTray(); });
    // Texts are rebuilt once control is back in the event loop, so a panel may
    // switch the language from one of its own handlers.
    connect(m_catalogue.get(), &Catalogue::languageChanged, this, [this] {
        if (m_retranslatePending)
            return;
        m_retranslatePending = true;
        QTimer::singleShot(0, this, &ConsolePage::retranslate);
    });

    selectTab(m_address.initialTab(int(consoleTabs().size())));

    // Quitting (from the tray, say) closes nothing on the way: the panel's
    // uncommitted edits are stored while the store is still there.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_tabPanel->finishEditing(); });

    // After the host has finished its own start-up step.
    QTimer::singleShot(0, this, &ConsolePage::runStartupChain);
}

ConsolePage::~ConsolePage() {
    // The panel stores through the services below, which go before the view:
    // it goes first, while they are still there.
    delete m_tabPanel->panel();
}

void ConsolePage::buildView() {
    m_view->setObjectName(QStringLiteral("console-container"));
    applyConsoleLook(m_view.get());
    new PageGuards(m_view.get());
    new WindowMinimumSize(m_view.get(), kConsoleMinimumSize);

    auto* row = new QHBoxLayout(m_view.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_tabBar = new TabBar(m_view.get());
    for (const ConsoleTabDescriptor& tab : consoleTabs())
        m_tabBar->addTab(tab.id(), tab.icon, m_catalogue->translate(tab.labelKey));
    connect(m_tabBar, &TabBar::tabChosen, this, [this](int id) {
        if (id != m_selectedTab)
            selectTab(id);
    });
    row->addWidget(m_tabBar);

    // The panel area takes 98 % of the window's height; the page shows below it.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabPanel = new TabPanel(m_view.get());
    column->addWidget(m_tabPanel, 98);
    column->addStretch(2);
    row->addLayout(column, 1);

    m_snackbar = new Snackbar(m_view.get());
}

void ConsolePage::selectTab(int id) {
    if (!consoleTab(id))
        return;
    m_selectedTab = id;
    m_tabBar->select(id);
    m_address.setTab(id);
    showPanel();
}

void ConsolePage::showPanel() {
    // Before the next panel reads the store: it shows what the last one left.
    m_tabPanel->finishEditing();
    const ConsoleTabDescriptor* tab = consoleTab(m_selectedTab);
    QWidget* panel = tab->createPanel(*m_panelContext, m_tabPanel->panelParent());
    panel->setAccessibleName(m_catalogue->translate(tab->labelKey));
    m_tabPanel->setPanel(tab->id(), panel);
}

void ConsolePage::retranslate() {
    m_retranslatePending = false;
    for (const ConsoleTabDescriptor& tab : consoleTabs())
        m_tabBar->setLabel(tab.id(), m_catalogue->translate(tab.labelKey));
    showPanel();
}

void ConsolePage::runStartupChain() {
    settleLanguage();
    Status status = initTray();
    if (status) {
        initShortcut();
        status = initMachineId();
    }
    if (!status)
        qCWarning(lcConsole).noquote() << "Start-up chain stopped:" << status.error();
}

void ConsolePage::settleLanguage() {
    const QString language = getInitialLanguage(*m_settings, bus());
    if (language != m_catalogue->language())
        m_catalogue->setLanguage(language);
}

Status ConsolePage::initTray() { return m_tray->createTray(); }

void ConsolePage::initShortcut() {
    const Result<DrawingSettings> drawing = m_settings->section<DrawingSettings>();
    if (!drawing) {
        m_shortcuts->initShortcut(Result<QString>(Error{drawing.error()}));
        return;
    }
    const QString stored = drawing.value().toggleShortcut;
    notifyShortcutFallback(*m_snackbar, *m_catalogue, m_shortcuts->initShortcut(stored), stored);
    m_zoom->init(drawing.value().zoomShortcut);
    // After the drawing shortcut, which keeps its key should both want it.
    if (const Result<KeyboardSettings> keyboard = m_settings->section<KeyboardSettings>())
        m_echoPause->initShortcut(keyboard.value().pauseEchoShortcut);
    if (const Result<MouseSettings> mouse = m_settings->section<MouseSettings>())
        m_spotlight->initShortcut(mouse.value().spotlightShortcut);
    m_breakTimer->init(drawing.value().timerShortcut);
}

Status ConsolePage::initMachineId() {
    if (!m_machineId.isEmpty())
        return Status::ok();
    const Result<QString> id = bus().invokeSync(commands::getMachineId);
    if (!id) {
        qCWarning(lcConsole).noquote() << "Failed to get machine ID:" << id.error();
        return id.status();
    }
    m_machineId = id.value();
    qCInfo(lcConsole).noquote() << "Machine ID initialized:" << m_machineId;
    return Status::ok();
}

} // namespace tovik
