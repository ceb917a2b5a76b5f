// The host's side of the remote control: which road each action takes, the
// open sheets as the boards report them and as closed boards take them away,
// the pause as the privacy guard holds it, and when the control is told.

#include "fakes/FakeWindowHost.h"

#include "app/HostRemoteActions.h"
#include "app/PrivacyGuard.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"

#include <QTest>

using namespace tovik;

namespace {

class CountingControl : public RemoteControl {
public:
    void start(RemoteActions&) override {}
    void echoPausedChanged() override { ++paused; }
    void drawingMonitorsChanged() override { ++drawing; }
    int paused = 0;
    int drawing = 0;
};

using Monitors = std::vector<std::uint32_t>;

} // namespace

class TestRemoteActions : public QObject {
    Q_OBJECT

    FakeWindowHost windows;
    std::unique_ptr<HostBus> bus;
    PrivacyGuard guard;
    CountingControl control;
    QList<RemoteCommand> carried;
    std::unique_ptr<HostRemoteActions> actions;
    QObject context;
    QStringList heard; // "<label> <event> <payload>"

    Status report(const char* board, bool drawing) {
        return bus->invokeSync(commands::boardDrawing, BoardDrawing{board, drawing}).status();
    }

private slots:
    void init() {
        for (const char* label : {"console", "motion-board-0", "motion-board-1", "motion-board-2"})
            windows.addWindow(label);
        control = {};
        carried.clear();
        heard.clear();
        bus = std::make_unique<HostBus>();
        actions = std::make_unique<HostRemoteActions>(
            *bus, windows, guard, [this](RemoteCommand command) { carried << command; }, control);
        for (const char* label : {"console", "motion-board-0"})
            for (const char* event : {"echo-pause-asked", "spotlight-toggle-asked"})
                bus->listenOnWindow(label, event, &context, [this, label, event](const Json& p) {
                    heard << QStringLiteral("%1 %2 %3")
                                 .arg(label, event, QString::fromStdString(p.dump()));
                });
    }
    void cleanup() {
        actions.reset();
        bus.reset();
        for (const char* label : {"console", "motion-board-0", "motion-board-1", "motion-board-2"})
            if (windows.window(label))
                windows.window(label)->close();
        guard.set(PrivacyGuard::Source::Paused, false);
        guard.set(PrivacyGuard::Source::PasswordField, false);
    }

    void theCommandLinesActionsGoToItsRoad() {
        actions->toggleDrawing();
        actions->showSettings();
        actions->quit();
        actions->toggleZoom();
        actions->startBreakTimer();
        QCOMPARE(carried, (QList<RemoteCommand>{RemoteCommand::ToggleDrawing,
                                                RemoteCommand::Settings, RemoteCommand::Quit,
                                                RemoteCommand::ToggleZoom,
                                                RemoteCommand::BreakTimer}));
        QCOMPARE(heard, QStringList());
    }

    void thePauseAndTheSpotlightGoToTheSettingsPage() {
        actions->setEchoPaused(true);
        actions->setEchoPaused(false);
        actions->toggleSpotlight();
        QCOMPARE(heard, (QStringList{R"(console echo-pause-asked {"paused":true})",
                                     R"(console echo-pause-asked {"paused":false})",
                                     "console spotlight-toggle-asked null"}));
        QCOMPARE(carried, QList<RemoteCommand>());
        // The settings page changes the pause; asking alone changes nothing.
        QVERIFY(!guard.isActive(PrivacyGuard::Source::Paused));
    }

    void theEchoPausedIsTheUsersPauseAlone() {
        guard.set(PrivacyGuard::Source::PasswordField, true);
        QVERIFY(!actions->echoPaused());
        guard.set(PrivacyGuard::Source::Paused, true);
        QVERIFY(actions->echoPaused());
        guard.set(PrivacyGuard::Source::PasswordField, false);
        QVERIFY(actions->echoPaused());
    }

    void theOpenSheetsAreWhatTheBoardsReport() {
        QCOMPARE(actions->drawingMonitors(), Monitors());
        QVERIFY(report("motion-board-2", true));
        QVERIFY(report("motion-board-0", true));
        QCOMPARE(actions->drawingMonitors(), (Monitors{0, 2}));
        QCOMPARE(control.drawing, 2);
        // Said again, it is no change.
        QVERIFY(report("motion-board-0", true));
        QVERIFY(report("motion-board-1", false));
        QCOMPARE(control.drawing, 2);
        QVERIFY(report("motion-board-2", false));
        QCOMPARE(actions->drawingMonitors(), Monitors{0});
        QCOMPARE(control.drawing, 3);
        QCOMPARE(control.paused, 0);
    }

    void reportsThatNameNoBoardChangeNothing_data() {
        QTest::addColumn<QString>("args");
        QTest::newRow("the settings window") << R"({"board":"console","drawing":true})";
        QTest::newRow("a board beyond 32 bits")
            << R"({"board":"motion-board-4294967296","drawing":true})";
        QTest::newRow("no board") << R"({"drawing":true})";
        QTest::newRow("no flag") << R"({"board":"motion-board-1"})";
        QTest::newRow("a text for the flag") << R"({"board":"motion-board-1","drawing":"yes"})";
    }
    void reportsThatNameNoBoardChangeNothing() {
        QFETCH(QString, args);
        (void)bus->invokeSync(commands::boardDrawing.name, Json::parse(args.toStdString()));
        QCOMPARE(actions->drawingMonitors(), Monitors());
        QCOMPARE(control.drawing, 0);
    }

    void aClosedBoardsSheetIsGone() {
        QVERIFY(report("motion-board-1", true));
        QVERIFY(report("motion-board-2", true));
        actions->forgetClosedBoards();
        QCOMPARE(control.drawing, 2); // nothing closed yet
        windows.window("motion-board-2")->close();
        actions->forgetClosedBoards();
        QCOMPARE(actions->drawingMonitors(), Monitors{1});
        QCOMPARE(control.drawing, 3);
    }
};

QTEST_GUILESS_MAIN(TestRemoteActions)
#include "tst_remote_actions.moc"
