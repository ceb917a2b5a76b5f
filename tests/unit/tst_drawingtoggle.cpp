// The drawing-mode toggle: log lines, which board is re-placed, sent the
// event and focused, and where it stops quietly.

#include "fakes/FakeWindowHost.h"
#include "fakes/LogCapture.h"
#include "fakes/Monitors.h"

#include "app/DrawingToggle.h"
#include "app/OverlayBoardManager.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"

#include <QTest>

using namespace tovik;

class TestDrawingToggle : public QObject {
    Q_OBJECT

    FakeWindowHost host;
    HostBus bus;
    QObject context;
    QStringList toggled; // labels that heard "toggle-cursor-events"

    void trigger(double x, double y, double offsetPoints = 0,
                 PointerSpace space = PointerSpace::Physical) {
        MOUSE_X = x;
        MOUSE_Y = y;
        OverlayBoardManager boards(host, bus, offsetPoints);
        DrawingToggle(host, bus, boards, space).trigger();
    }

private slots:
    void initTestCase() {
        host.monitorList = {monitor(0, 0, 1440, 900), monitor(1440, 0, 1920, 1080)};
        for (const char* label : {"motion-board-0", "motion-board-1"}) {
            host.addWindow(label);
            bus.listenOnWindow(label, "toggle-cursor-events", &context,
                               [this, label](const Json& payload) {
                                   QVERIFY(payload.is_null());
                                   toggled << label;
                               });
        }
    }
    void init() {
        toggled.clear();
        for (const char* label : {"motion-board-0", "motion-board-1"}) {
            host.fakeWindow(label)->operations.clear();
            host.fakeWindow(label)->failing.clear();
        }
    }

    void togglesTheBoardUnderThePointer_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("position");
        QTest::newRow("last pixel of the first") << 1439.0 << 10.0 << "0" << "(1439, 10)";
        QTest::newRow("first pixel of the second") << 1440.0 << 10.0 << "1" << "(1440, 10)";
        QTest::newRow("before any move") << 0.0 << 0.0 << "0" << "(0, 0)";
        QTest::newRow("just left of zero") << -0.5 << 3.7 << "0" << "(0, 3)";
    }
    void togglesTheBoardUnderThePointer() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, board);
        QFETCH(QString, position);
        LogCapture log({"tovik.toggle"});
        trigger(x, y);
        const QString label = "motion-board-" + board;
        QCOMPARE(log.lines(), QStringList({"切换绘图模式", "Mouse position: " + position,
                                           "Mouse is on monitor " + board,
                                           "Toggling window: " + label}));
        QCOMPARE(toggled, QStringList{label});
        const QPoint origin = board == "0" ? QPoint(0, 0) : QPoint(1440, 0);
        const QSize size = board == "0" ? QSize(1440, 900) : QSize(1920, 1080);
        QCOMPARE(host.fakeWindow(label)->operations,
                 QStringList({QStringLiteral("position %1,%2").arg(origin.x()).arg(origin.y()),
                              QStringLiteral("size %1x%2").arg(size.width()).arg(size.height()),
                              "focus"}));
    }

    // Escape on a sheet names its board: that board leaves, wherever the pointer is.
    void aBoardThatAsksIsToggledWhereverThePointerIs_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("toggledBoards");
        QTest::newRow("pointer on it: the shortcut's lines")
            << 1500.0 << "motion-board-1"
            << QStringList{"切换绘图模式", "Mouse position: (1500, 10)", "Mouse is on monitor 1",
                           "Toggling window: motion-board-1"}
            << QStringList{"motion-board-1"};
        QTest::newRow("pointer on the other monitor")
            << 100.0 << "motion-board-1"
            << QStringList{"切换绘图模式", "Mouse position: (100, 10)", "Board is on monitor 1",
                           "Toggling window: motion-board-1"}
            << QStringList{"motion-board-1"};
        QTest::newRow("pointer outside every monitor")
            << 5000.0 << "motion-board-0"
            << QStringList{"切换绘图模式", "Mouse position: (5000, 10)", "Board is on monitor 0",
                           "Toggling window: motion-board-0"}
            << QStringList{"motion-board-0"};
        QTest::newRow("no such board")
            << 100.0 << "motion-board-7"
            << QStringList{"切换绘图模式", "Mouse position: (100, 10)"} << QStringList{};
        QTest::newRow("not a board")
            << 100.0 << "console" << QStringList{"切换绘图模式", "Mouse position: (100, 10)"}
            << QStringList{};
    }
    void aBoardThatAsksIsToggledWhereverThePointerIs() {
        QFETCH(double, x);
        QFETCH(QString, board);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, toggledBoards);
        MOUSE_X = x;
        MOUSE_Y = 10;
        OverlayBoardManager boards(host, bus, 0);
        DrawingToggle toggle(host, bus, boards, PointerSpace::Physical);
        LogCapture log({"tovik.toggle"});
        toggle.trigger(board);
        QCOMPARE(log.lines(), lines);
        QCOMPARE(toggled, toggledBoards);
    }

    void pointerOutsideEveryMonitorSendsNothing() {
        LogCapture log({"tovik.toggle"});
        trigger(5000, 10);
        QCOMPARE(log.lines(), QStringList({"切换绘图模式", "Mouse position: (5000, 10)"}));
        QVERIFY(toggled.isEmpty());
    }

    void refusedPlacementStopsBeforeTheEvent() {
        host.fakeWindow("motion-board-1")->failing = {{"size", "refused"}};
        LogCapture log({"tovik.toggle"});
        trigger(1500, 10);
        QVERIFY(toggled.isEmpty());
        QVERIFY(!log.lines().contains("Toggling window: motion-board-1"));
        QVERIFY(!host.fakeWindow("motion-board-1")->operations.contains("focus"));
    }

    void missingBoardOrMonitorListEndsQuietly() {
        FakeWindowHost empty;
        empty.monitorList = {monitor(0, 0, 100, 100)};
        MOUSE_X = 1;
        MOUSE_Y = 1;
        OverlayBoardManager boards(empty, bus, 0);
        LogCapture log({"tovik.toggle"});
        DrawingToggle(empty, bus, boards, PointerSpace::Physical).trigger();
        QCOMPARE(log.lines().last(), QString("Mouse is on monitor 0"));
        empty.monitorError = "gone";
        log.clear();
        DrawingToggle(empty, bus, boards, PointerSpace::Physical).trigger();
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(toggled.isEmpty());
    }

    void scaleTwoPlacementWithMenuBarOffset() {
        FakeWindowHost retina;
        retina.monitorList = {monitor(0, 0, 2880, 1800, 2.0), monitor(2880, 0, 3840, 2160, 2.0)};
        FakeWindow* board = retina.addWindow("motion-board-1");
        MOUSE_X = 1500; // logical points: 2880 / 2 = 1440 is where monitor 1 starts
        MOUSE_Y = 300;
        OverlayBoardManager boards(retina, bus, 22);
        DrawingToggle(retina, bus, boards, PointerSpace::Logical).trigger();
        QCOMPARE(board->operations, QStringList({"position 2880,44", "size 3840x2160", "focus"}));
        QCOMPARE(toggled, QStringList{"motion-board-1"});
    }
};

QTEST_GUILESS_MAIN(TestDrawingToggle)
#include "tst_drawingtoggle.moc"
