#include "app/Host.h"

#include "app/CommandLineRun.h"
#include "app/BreakTimerLaunch.h"
#include "app/DrawingToggle.h"
#include "app/ZoomToggle.h"
#include "app/commands/ZoomCommands.h"
#include "app/ExcludedApps.h"
#include "app/HostRemoteActions.h"
#include "app/InputListener.h"
#include "app/PictureFiles.h"
#include "app/PageRegistry.h"
#include "app/PointerFollow.h"
#include "app/QuitSignals.h"
#include "app/WheelEchoSwitch.h"
#include "app/KeyTextSwitch.h"
#include "app/commands/HostCommands.h"
#include "app/commands/PictureCommands.h"
#include "app/commands/ServiceCommands.h"
#include "app/commands/ShortcutCommands.h"
#include "app/commands/StoreCommands.h"
#include "app/commands/TrayCommands.h"
#include "core/AppConfig.h"
#include "core/FixedTexts.h"
#include "core/Logging.h"
#include "core/QuotedText.h"
#include "core/bus/HostMessages.h"
#include "core/bus/ServiceMessages.h"

#include "core/GlobalShortcuts.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "platform/DataLocation.h"
#include "platform/DisplayLoss.h"
#include "platform/DisplaySession.h"
#include "platform/FocusedAppWatch.h"
#include "platform/KeyboardLayout.h"
#include "platform/LoginItem.h"
#include "platform/NativeWindow.h"
#include "platform/PermissionService.h"
#include "platform/PrivacyWatch.h"
#include "platform/RemoteControl.h"
#include "platform/TerminalPrompt.h"
#include "platform/ScreenCapture.h"
#include "platform/Services.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/TrayService.h"
#include "platform/common/JsonFileStore.h"
#include "platform/common/LocalSocketInstanceGuard.h"
#include "platform/common/QtOpener.h"
#include "platform/common/QtProcessService.h"
#include "platform/common/QtWindowHost.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace tovik {

Host::Host(AppContext context, SingleInstanceGuard& guard, ProcessService& process)
    : m_context(std::move(context)) {
    // Services first: the pages of the windows below use them as they load.
    m_stores = std::make_unique<JsonFileStoreService>(
        applicationDataDirectory(m_context.identifier),
        std::map<QString, JsonFileStore::FileForms>{
            {kSettingsFileName, {{kSettingsKey, &withoutLivePreview}}}});
    registerStoreCommands(m_bus, *m_stores);
    m_shortcuts = createGlobalShortcuts();
    registerShortcutCommands(m_bus, *m_shortcuts);
    registerOsCommands(m_bus);
    if (native::waylandSession())
        qCWarning(lcHost).noquote()
            << "Wayland session: Tovik runs on XWayland; keys and clicks in native Wayland "
               "windows are not seen, and the drawing shortcut works only while an X11 window "
               "has the focus (bind `tovik --toggle-drawing` to a key in the desktop's settings)";
    registerAppInfoCommands(m_bus, m_context);
    registerProcessCommands(m_bus, process);
    m_loginItem = createLoginItem(m_context.identifier, m_context.productName,
                                  QApplication::applicationFilePath());
    registerAutostartCommands(m_bus, *m_loginItem);
    m_opener = std::make_unique<QtOpener>();
    registerShellCommands(m_bus, *m_opener);
    m_tray = native::createTrayService();
    registerTrayCommands(m_bus, *m_tray);
    m_permissions = native::createPermissionService();
    if (m_permissions)
        registerPermissionCommands(m_bus, *m_permissions);

    m_windows = std::make_unique<QtWindowHost>(m_bus, builtInPages());
    m_boards = std::make_unique<OverlayBoardManager>(*m_windows, m_bus,
                                                     &native::boardResetOffsetPoints);
    m_toggle = std::make_unique<DrawingToggle>(*m_windows, m_bus, *m_boards,
                                               native::pointerSpace());
    registerRefreshCommand(m_bus, *m_boards);
    registerToggleCommand(m_bus, *m_toggle);
    m_breakTimer = std::make_unique<BreakTimerLaunch>(*m_windows, m_bus, *m_boards,
                                                      native::pointerSpace());
    registerBreakTimerCommand(m_bus, *m_breakTimer);
    registerEchoPauseCommand(m_bus, m_guard);
    m_remoteControl = native::createRemoteControl();
    m_remoteActions = std::make_unique<HostRemoteActions>(
        m_bus, *m_windows, m_guard, [this](RemoteCommand command) { carryOut(command); },
        *m_remoteControl);
    registerMachineIdCommand(m_bus, m_context.identifier);
    m_screen = native::createScreenCapture();
    registerPictureCommands(m_bus, *m_windows, *m_screen, PictureTargets{&picturesFolder});
    m_zoom = std::make_unique<ZoomToggle>(*m_windows, m_bus, *m_boards, native::pointerSpace());
    registerZoomCommands(m_bus, *m_zoom, *m_windows, *m_screen);

    connect(&guard, &SingleInstanceGuard::secondInstance, this, &Host::onSecondInstance);

    // Closing the settings window only hides it.
    connect(m_windows.get(), &WindowHost::closeRequested, this,
            [this](const QString& label, bool* cancel) {
                if (label != config::kConsoleLabel)
                    return;
                *cancel = true;
                if (HostWindow* console = m_windows->window(label))
                    warnIfFailed(console->hide(), lcHost, u"Hiding the settings window");
            });

    m_refreshTimer.setInterval(config::kRefreshPeriodMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &Host::runRefreshPass);
    m_monitorChange.setSingleShot(true);
    m_monitorChange.setInterval(0);
    connect(&m_monitorChange, &QTimer::timeout, this, &Host::runRefreshPass);
    connect(m_windows.get(), &WindowHost::monitorsChanged, &m_monitorChange,
            qOverload<>(&QTimer::start));
}

Host::~Host() = default;

Status Host::start() {
    WindowAttributes console;
    console.kind = WindowAttributes::Kind::Normal;
    console.label = config::kConsoleLabel;
    console.page = config::kConsolePage;
    console.title = fixed::kConsoleTitle;
    console.innerSizeLogical = config::kConsoleSize;
    const auto created = m_windows->createWindow(console);
    if (!created)
        return created.status();
    warnIfFailed(created.value()->setFocus(), lcHost, u"Focusing the settings window");
    return startupStep();
}

Status Host::startupStep() {
    if (Status menu = native::installEmptyApplicationMenu(); !menu)
        return menu;
    native::becomeAccessoryApplication();

    if (Status boards = m_boards->createMotionBoards(); !boards)
        qCWarning(lcHost).noquote() << QStringLiteral("Failed to create motion boards: ") +
                                           boards.error();

    m_input = std::make_unique<InputListener>(m_bus, native::createInputHook(), &m_guard);
    m_input->setPromptCheck(native::createTerminalPromptCheck(), [this](bool prompt) {
        qCDebug(lcPrivacy).noquote()
            << (prompt ? "Terminal password prompt" : "Terminal prompt left");
        m_guard.set(PrivacyGuard::Source::TerminalPrompt, prompt);
    });
    m_guard.setEngagedHandler([this] { m_input->forgetShownKeys(); });
    // The tray shows whether the echo is held and why; an excluded
    // application and a terminal's prompt are password prompts like a
    // password field.
    m_guard.setChangedHandler([this] {
        using Source = PrivacyGuard::Source;
        m_bus.emitEvent(EventTarget::all(), events::echoHeld,
                        EchoHold{m_guard.isActive(Source::Paused),
                                 m_guard.isActive(Source::PasswordField) ||
                                     m_guard.isActive(Source::ExcludedApp) ||
                                     m_guard.isActive(Source::TerminalPrompt),
                                 m_guard.isActive(Source::ScreenLocked)});
        m_remoteControl->echoPausedChanged();
    });
    m_passwordFields = native::createPasswordFieldWatch();
    m_guard.follow(*m_passwordFields, PrivacyGuard::Source::PasswordField);
    m_screenLock = native::createScreenLockWatch();
    m_guard.follow(*m_screenLock, PrivacyGuard::Source::ScreenLocked);
    m_excludedApps = std::make_unique<ExcludedApps>(m_bus, *m_stores, m_guard,
                                                    native::createFocusedAppWatch());
    // Without the display server every window is gone: the process ends.
    native::endProcessOnDisplayLoss();
    m_input->setConnectionLostHandler(&native::endForLostDisplay);
    m_wheelEcho = std::make_unique<WheelEchoSwitch>(m_bus, *m_stores, *m_input);
    m_input->setKeyboardLayout(native::createKeyboardLayout());
    m_keyText = std::make_unique<KeyTextSwitch>(m_bus, *m_stores, *m_input);
    m_pointerFollow = std::make_unique<PointerFollow>(m_bus, *m_stores);
    // The boards a monitor change brings hear the position with the next frame.
    connect(m_windows.get(), &WindowHost::monitorsChanged, m_pointerFollow.get(),
            &PointerFollow::resend);
    m_input->start();

    // The first tick comes at once, then one every period.
    runRefreshPass();
    m_refreshTimer.start();
    // Offered once every window and action is there.
    m_remoteControl->start(*m_remoteActions);
    return Status::ok();
}

void Host::runRefreshPass() {
    if (Status pass = m_boards->refreshMotionBoards(false); !pass)
        qCWarning(lcHost).noquote() << QStringLiteral("定时刷新显示器失败: ") + pass.error();
    m_remoteActions->forgetClosedBoards();
}

void Host::focusConsole() {
    if (HostWindow* console = m_windows->window(config::kConsoleLabel))
        // Acts only on a visible, not minimised window.
        warnIfFailed(console->setFocus(), lcHost, u"Focusing the settings window");
}

void Host::onSecondInstance(const QStringList& arguments, const QString&, bool* taken) {
    const CommandLine line = readCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Run: // a plain start: its arguments are ignored
        focusConsole();
        *taken = true;
        return;
    case CommandLine::Action::Send:
        qCDebug(lcHost).noquote() << "command from another copy:" << optionOf(line.command);
        carryOut(line.command);
        *taken = true;
        return;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
    case CommandLine::Action::Usage:
        break;
    }
    // Only a foreign or damaged sender gets here: a copy of ours answers these itself.
    QString warning = QStringLiteral("ignored a message from another copy: ") +
                      quotedText(line.problem.isEmpty() ? QStringLiteral("no command") : line.problem);
    if (m_foreignMessages.admit(warning))
        qCWarning(lcHost).noquote() << warning;
}

// The same requests the drawing shortcut and the tray menu make, so that
// their lines and effects are the same.
void Host::carryOut(RemoteCommand command) {
    switch (command) {
    case RemoteCommand::ToggleDrawing:
        m_bus.invoke(commands::triggerDrawingMode, DrawingModeRequest{}, nullptr);
        return;
    case RemoteCommand::Settings:
        showConsole();
        return;
    case RemoteCommand::Quit:
        m_bus.invoke(commands::processExit, ExitRequest{0}, nullptr);
        return;
    case RemoteCommand::ToggleZoom:
        m_bus.invoke(commands::triggerZoom, DrawingModeRequest{}, nullptr);
        return;
    case RemoteCommand::BreakTimer:
        m_bus.invoke(commands::startBreakTimer, nullptr);
        return;
    case RemoteCommand::None:
        return;
    }
}

void Host::showConsole() {
    HostWindow* console = m_windows->window(config::kConsoleLabel);
    // Each step only after the previous one succeeded, as the tray's item does.
    if (!console || !console->show() || !console->setFocus())
        return;
    (void)console->unminimize(); // a refusal leaves the window as it is
}

namespace {

// The sizes window managers show (title bars, switchers). Qt sends every size
// of the icon to the X server with every window it creates, so the 512 px
// artwork would cost a megabyte of pixels per window at start-up.
QIcon applicationWindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(
            QStringLiteral(":/assets/icons/hicolor/%1x%1/apps/com.zelkat.tovik.png").arg(size),
            QSize(size, size));
    return icon;
}

// Tovik's own options are read before anything needs a display: help,
// version and the commands to the running copy work without one. Other
// options may be the toolkit's, which only the application object takes out.
// The exit status, once the command line has been answered here.
std::optional<int> answerEarlyOptions(int argc, char** argv) {
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine early = readCommandLine(rawArguments);
    if (early.action != CommandLine::Action::Run &&
        (early.action != CommandLine::Action::Usage || early.ownOption))
        return runCommandLine(argc, argv, early);
    return std::nullopt;
}

void nameApplication() {
    QApplication::setApplicationName(config::kProductName);
    QApplication::setApplicationVersion(config::kVersion);
    QApplication::setOrganizationDomain(QStringLiteral("zelkat.com"));
    QApplication::setQuitOnLastWindowClosed(false);
}

// The first copy runs the host until it quits; a later one hands its
// arguments to the first and ends at once.
int runFirstCopy(QApplication& app, const AppContext& context, const CommandLine& line) {
    const QuitSignals quitSignals;
    QtProcessService process;
    int status = 0;
    {
        LocalSocketInstanceGuard guard(config::kIdentifier);
        if (guard.claim(QApplication::arguments()) == SingleInstanceGuard::Role::Secondary)
            return 0;

        Host host(context, guard, process);
        if (Status started = host.start(); !started) {
            std::fprintf(stderr, "Error running application: %s\n", qPrintable(started.error()));
            return 1;
        }
        // Started by "--settings": the window it asked for, as a running copy shows it.
        host.carryOut(line.command);
        status = app.exec();
    }
    // The host and the guard are gone: the shortcut grabs, the tray icon and
    // the single-instance lock are free for the new copy.
    if (process.restartRequested()) {
        if (Status started = process.startNewCopy(); !started) {
            std::fprintf(stderr, "Error restarting application: %s\n", qPrintable(started.error()));
            return 1;
        }
    }
    return status;
}

} // namespace

int runHost(int argc, char** argv) {
    installMessageHandler();
    installKeyNameGate(keyNamesRequested(qgetenv("TOVIK_LOG_KEYS")));
    surviveBrokenPipes();

    if (const std::optional<int> status = answerEarlyOptions(argc, argv))
        return *status;

    if (Status display = native::checkDisplay(); !display) {
        std::fprintf(stderr, "Error running application: %s\n", qPrintable(display.error()));
        return 1;
    }

    native::tuneToolkitForDisplay();
    QApplication app(argc, argv);
    nameApplication();

    const CommandLine rest = readCommandLine(QApplication::arguments());
    if (!startsTheCopy(rest))
        return reportUsage(rest);

    const auto context = buildAppContext();
    if (!context) {
        std::fprintf(stderr, "generated application context failed during creation: %s\n",
                     qPrintable(context.error()));
        return 101;
    }
    QApplication::setWindowIcon(applicationWindowIcon());
    return runFirstCopy(app, context.value(), rest);
}

} // namespace tovik
