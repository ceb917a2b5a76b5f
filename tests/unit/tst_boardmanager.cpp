// The refresh pass's close / reset / create decisions, the label-number rule
// and the placement conversions, against a window host in memory.

#include "fakes/FakeWindowHost.h"
#include "fakes/LogCapture.h"
#include "fakes/Monitors.h"

#include "app/OverlayBoardManager.h"
#include "core/BoardLabel.h"
#include "core/Conversions.h"
#include "core/bus/HostBus.h"

#include <QLoggingCategory>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tovik;

// Checks how boards are made, closed and reset as the monitors change, plus two small rules beside
// it: reading a board's number from its label, and turning doubles into integers. A test fills the
// host's monitor list, runs a creation or refresh pass, then reads back the windows' recorded
// operations, the captured log lines or the returned Status. Host and bus are made anew for each
// test. Log captures and cleared operation lists come after the setup, so that only the pass under
// test is seen.
class TestBoardManager : public QObject {
    Q_OBJECT

    FakeWindowHost* host = nullptr;
    // Host and bus are owned here by hand: init() makes them and cleanup() deletes them. A manager
    // in a test is a local or a temporary, so it is gone before what it was built from is deleted.
    HostBus* bus = nullptr;

    // The offset is in points and counts at a reset, where it is multiplied by the monitor's
    // scale. With the default 0 a reset puts a board exactly at its monitor's corner.
    OverlayBoardManager manager(double offset = 0) { return {*host, *bus, offset}; }

private slots:
    // Qt Test calls this before each test function and before each data row, so a row never meets
    // windows or failures set up by another.
    void init() {
        host = new FakeWindowHost;
        bus = new HostBus;
    }
    // Qt Test also runs this after a test that failed halfway, so the host and bus are freed then
    // too.
    void cleanup() {
        delete host;
        delete bus;
    }

    // What follows the prefix must be a whole unsigned 64-bit number, with at most one plus sign
    // and any leading zeros.
    void boardNumberRule_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qulonglong>("number");
        QTest::newRow("plain") << "motion-board-3" << true << 3ull;
        // This label and the next read as 3, just as the plain one does, so different labels can
        // carry the same board number. The refresh pass has to cope with that.
        QTest::newRow("plus") << "motion-board-+3" << true << 3ull;
        QTest::newRow("leading zero") << "motion-board-03" << true << 3ull;
        QTest::newRow("zero") << "motion-board-0" << true << 0ull;
        QTest::newRow("max u64") << "motion-board-18446744073709551615" << true
                                 << 18446744073709551615ull;
        // One more than the largest 64-bit value is unreadable. It must not wrap round to 0, which
        // would name the first board.
        QTest::newRow("over u64") << "motion-board-18446744073709551616" << false << 0ull;
        QTest::newRow("no digits") << "motion-board-" << false << 0ull;
        QTest::newRow("plus only") << "motion-board-+" << false << 0ull;
        // C's strtoull would take a minus sign and wrap the value, and would skip the blank in the
        // row with a space. Here both make the label unreadable.
        QTest::newRow("negative") << "motion-board--1" << false << 0ull;
        QTest::newRow("two signs") << "motion-board-++1" << false << 0ull;
        QTest::newRow("trailing text") << "motion-board-1a" << false << 0ull;
        QTest::newRow("space") << "motion-board- 1" << false << 0ull;
        QTest::newRow("other prefix") << "console" << false << 0ull;
    }
    void boardNumberRule() {
        QFETCH(QString, label);
        QFETCH(bool, readable);
        QFETCH(qulonglong, number);
        const auto parsed = boardNumber(label);
        QCOMPARE(parsed.has_value(), readable);
        // An unreadable label gives no value to dereference, so the 0 in those rows is only a
        // filler and is never compared.
        if (readable)
            QCOMPARE(*parsed, number);
    }

    // Fractions are cut toward zero, values out of range stop at the nearest bound, and NaN
    // becomes 0. A plain C++ cast is undefined for the last two cases.
    void conversions_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("asInt32");
        QTest::addColumn<uint>("asUint32");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("positive fraction") << 2.9 << 2 << 2u;
        QTest::newRow("negative fraction") << -2.9 << -2 << 0u;
        // Cutting toward zero gives 0 in both columns; rounding down would give -1 for the signed
        // one.
        QTest::newRow("minus half") << -0.5 << 0 << 0u;
        QTest::newRow("nan") << std::nan("") << 0 << 0u;
        QTest::newRow("huge") << 1e12 << std::numeric_limits<int>::max() << 4294967295u;
        QTest::newRow("tiny") << -1e12 << std::numeric_limits<int>::min() << 0u;
        QTest::newRow("+inf") << inf << std::numeric_limits<int>::max() << 4294967295u;
        QTest::newRow("-inf") << -inf << std::numeric_limits<int>::min() << 0u;
        // 3e9 lies above the signed maximum of 2147483647 but below the unsigned one of
        // 4294967295, so one column is clamped and the other is exact.
        QTest::newRow("u32 range") << 3e9 << std::numeric_limits<int>::max() << 3000000000u;
    }
    void conversions() {
        QFETCH(double, value);
        QFETCH(int, asInt32);
        QFETCH(uint, asUint32);
        QCOMPARE(saturatingToInt32(value), asInt32);
        QCOMPARE(saturatingToUint32(value), asUint32);
    }

    // The index in the monitor list becomes the number in both the label and the title, counted
    // from 0.
    void createsOneBoardPerMonitorInOrder() {
        host->monitorList = {monitor(0, 0, 1920, 1080), monitor(1920, 0, 1920, 1080)};
        LogCapture log({"tovik.boards"});
        QVERIFY(manager().createMotionBoards().isOk());

        QCOMPARE(log.lines(),
                 QStringList({"Creating window for monitor 0: position=PhysicalPosition { x: 0, y: "
                              "0 }, size=PhysicalSize { width: 1920, height: 1080 }",
                              "Window motion-board-0 created successfully",
                              "Creating window for monitor 1: position=PhysicalPosition { x: 1920, "
                              "y: 0 }, size=PhysicalSize { width: 1920, height: 1080 }",
                              "Window motion-board-1 created successfully"}));
        QCOMPARE(host->created.size(), 2u);
        const WindowAttributes& a = host->created[1];
        QCOMPARE(a.label, QString("motion-board-1"));
        QCOMPARE(a.title, QString("Motion Board 1"));
        QCOMPARE(a.page, QString("/motion-board.html"));
        QCOMPARE(a.kind, WindowAttributes::Kind::Board);
        // The window is asked for hidden and still decorated. Its decorations are taken off in a
        // later step, and it is shown as the last one, once it has its place and size.
        QVERIFY(!a.visible && a.transparent && a.alwaysOnTop && !a.resizable && a.decorations);
        QCOMPARE(host->fakeWindow("motion-board-1")->operations,
                 QStringList({"position 1920,0", "decorations off", "size 1920x1080",
                              "clearBackground", "show on"}));
    }

    void creationStopsAtFirstFailingStep() {
        host->monitorList = {monitor(0, 0, 800, 600), monitor(800, 0, 800, 600)};
        // Makes the size step fail on windows the host creates from now on. The fake still records
        // the refused step, so the list below ends with the size and has no clearBackground or
        // show.
        host->newWindowFailures = {{"size", "size refused"}};
        LogCapture log({"tovik.boards"});
        const Status failed = manager().createMotionBoards();
        QCOMPARE(failed.error(), QString("size refused"));
        // The window stays as far as it got, and the next monitor is not tried.
        QCOMPARE(host->fakeWindow("motion-board-0")->operations,
                 QStringList({"position 0,0", "decorations off", "size 800x600"}));
        QVERIFY(!host->fakeWindow("motion-board-1"));
        // The success line is logged only after all steps went through, so a half-made board does
        // not get one.
        QVERIFY(!log.lines().contains("Window motion-board-0 created successfully"));
    }

    void creationFailsWhenLabelIsTaken() {
        host->monitorList = {monitor(0, 0, 800, 600)};
        host->addWindow("motion-board-0");
        // Creates a single board directly. The host already has a window of that label, and its
        // refusal comes back as the error.
        QVERIFY(manager().createMotionBoard(0, host->monitorList[0]).error().contains("exists"));
    }

    void refreshWithNothingChanged() {
        host->monitorList = {monitor(0, 0, 1440, 900)};
        auto m = manager();
        QVERIFY(m.createMotionBoards().isOk());
        // Drops the creation steps, so the list compared at the end holds just what the refresh
        // did: position and size, without touching decorations or visibility.
        host->fakeWindow("motion-board-0")->operations.clear();

        // Lets the category's debug lines through, since a pass that changes nothing logs at that
        // level. Filter rules hold for the whole process, so they are reset after the pass.
        QLoggingCategory::setFilterRules("tovik.boards.debug=true");
        LogCapture log({"tovik.boards"});
        QVERIFY(m.refreshMotionBoards(false).isOk());
        QLoggingCategory::setFilterRules({});
        const QStringList pass{"Refreshing motion boards...",
                               "Found 1 monitors and 1 existing windows",
                               "Window motion-board-0 already exists",
                               "Resetting window motion-board-0 position and size",
                               "Motion boards refresh completed"};
        QCOMPARE(log.lines(), pass);
        // Nothing changed: a diagnostic, not a progress line.
        QCOMPARE(log.lines(QtDebugMsg), pass);
        QCOMPARE(host->fakeWindow("motion-board-0")->operations,
                 QStringList({"position 0,0", "size 1440x900"}));
    }

    // Which passes are progress (info) and which are diagnostics (debug); in
    // both the lines are the same and in the same order.
    void passIsInfoOnlyWhenItChangesSomething_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("emitEvent");
        QTest::addColumn<double>("offsetPoints");
        QTest::addColumn<bool>("info");
        QTest::newRow("nothing") << "" << false << 0.0 << false;
        // Creation ignores the offset, so the first refresh moves the boards by it. The test runs
        // that refresh beforehand, and the pass being watched finds them already in place.
        QTest::newRow("nothing, twice over") << "second pass" << false << 22.0 << false;
        QTest::newRow("first reset moves the board") << "" << false << 22.0 << true;
        QTest::newRow("board moved away") << "move" << false << 0.0 << true;
        QTest::newRow("board resized") << "resize" << false << 0.0 << true;
        QTest::newRow("monitor removed") << "remove monitor" << false << 0.0 << true;
        QTest::newRow("board closed") << "close board" << false << 0.0 << true;
        // Asking for the event is enough to make the pass info, even though no board changes.
        QTest::newRow("asked for with the event") << "" << true << 0.0 << true;
        // A pass that fails is logged as info too. Its Status is dropped in the test, because only
        // the level of the lines matters here.
        QTest::newRow("monitor list fails") << "monitor error" << false << 0.0 << true;
    }
    void passIsInfoOnlyWhenItChangesSomething() {
        QFETCH(QString, change);
        QFETCH(bool, emitEvent);
        QFETCH(double, offsetPoints);
        QFETCH(bool, info);
        host->monitorList = {monitor(0, 0, 800, 600), monitor(800, 0, 800, 600)};
        auto m = manager(offsetPoints);
        QVERIFY(m.createMotionBoards().isOk());
        if (change == "second pass")
            QVERIFY(m.refreshMotionBoards(false).isOk());
        // The field is set directly, which leaves no recorded operation: the window has moved
        // without the manager's doing.
        if (change == "move")
            host->fakeWindow("motion-board-1")->position = QPoint(5, 5);
        if (change == "resize")
            host->fakeWindow("motion-board-0")->size = QSize(10, 10);
        if (change == "remove monitor")
            host->monitorList.pop_back();
        if (change == "close board")
            host->fakeWindow("motion-board-1")->close();
        if (change == "monitor error")
            host->monitorError = "no monitors";

        QLoggingCategory::setFilterRules("tovik.boards.debug=true");
        LogCapture log({"tovik.boards"});
        (void)m.refreshMotionBoards(emitEvent);
        QLoggingCategory::setFilterRules({});

        // Needed before first() is called, and because two empty lists would make the level
        // comparison below pass for nothing.
        QVERIFY(!log.lines().isEmpty());
        QCOMPARE(log.lines().first(), QString("Refreshing motion boards..."));
        // Filtering by the expected level must lose no line. Even the opening line, logged before
        // any board in the output, carries the level that the pass's later outcome decides.
        QCOMPARE(log.lines(info ? QtInfoMsg : QtDebugMsg), log.lines());
    }

    void passThatCreatesKeepsItsLinesInOrder() {
        host->monitorList = {monitor(0, 0, 800, 600), monitor(800, 0, 800, 600)};
        auto m = manager();
        QVERIFY(m.createMotionBoards().isOk());
        // Board 1 is gone while its monitor stays, so the pass counts one existing window, resets
        // board 0 and then makes board 1 anew.
        host->fakeWindow("motion-board-1")->close();
        LogCapture log({"tovik.boards"});
        QVERIFY(m.refreshMotionBoards(false).isOk());
        QCOMPARE(log.lines(QtInfoMsg),
                 QStringList({"Refreshing motion boards...",
                              "Found 2 monitors and 1 existing windows",
                              "Window motion-board-0 already exists",
                              "Resetting window motion-board-0 position and size",
                              "Creating missing window: motion-board-1",
                              "Creating window for monitor 1: position=PhysicalPosition { x: 800, "
                              "y: 0 }, size=PhysicalSize { width: 800, height: 600 }",
                              "Window motion-board-1 created successfully",
                              "Motion boards refresh completed"}));
    }

    // Extras are judged by the number in the label, but a missing board is looked up by its exact
    // label. The odd labels tell these two rules apart.
    void refreshClosesExtrasResetsExistingCreatesMissing() {
        host->monitorList = {monitor(0, 0, 100, 100), monitor(100, 0, 100, 100),
                             monitor(200, 0, 100, 100)};
        auto m = manager();
        QVERIFY(m.createMotionBoards().isOk());
        // Two monitors are left, so the numbers 0 and 1 are wanted and anything from 2 up is
        // extra.
        host->monitorList.pop_back();
        host->fakeWindow("motion-board-1")->close(); // closed by other means
        for (const char* odd : {"motion-board-", "motion-board-+", "motion-board--1",
                                "motion-board-+3", "motion-board-03", "motion-board-+1"})
            host->addWindow(odd);
        host->addWindow("console");

        LogCapture log({"tovik.boards"});
        QVERIFY(m.refreshMotionBoards(false).isOk());
        const QStringList lines = log.lines();

        // Boards 0 and 2 plus the six odd labels make 8. Board 1 is closed already, and the
        // console window lacks the prefix, so it is not counted.
        QVERIFY(lines.contains("Found 2 monitors and 8 existing windows"));
        // The labels ending in +3 and 03 both read as 3, which is not below 2, so they go along
        // with board 2.
        for (const char* closed : {"motion-board-2", "motion-board-+3", "motion-board-03"}) {
            QVERIFY2(lines.contains(QString("Closing extra window: %1").arg(closed)), closed);
            QVERIFY2(!host->fakeWindow(closed), closed);
        }
        // The first three labels have no readable number and are left alone. The one ending in +1
        // reads as 1, which is in range, so it stays as well.
        for (const char* kept : {"motion-board-", "motion-board-+", "motion-board--1",
                                 "motion-board-+1", "console"})
            QVERIFY2(host->fakeWindow(kept), kept);
        QVERIFY(lines.contains("Resetting window motion-board-0 position and size"));
        // The window ending in +1 does not stand in for board 1, which is created under its plain
        // label. Being new, it is not reset in the same pass.
        QVERIFY(lines.contains("Creating missing window: motion-board-1"));
        QVERIFY(!lines.contains("Resetting window motion-board-1 position and size"));
        QCOMPARE(lines.last(), QString("Motion boards refresh completed"));
        QCOMPARE(host->fakeWindow("motion-board-1")->position, QPoint(100, 0));
    }

    void resetOffsetFollowsScaleFactor_data() {
        QTest::addColumn<double>("offsetPoints");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("afterReset");
        QTest::newRow("x11, scale 2") << 0.0 << 2.0 << QPoint(0, 0);
        QTest::newRow("menu bar, scale 2") << 22.0 << 2.0 << QPoint(0, 44);
        // 22 points times 1.25 are 27.5 physical pixels, cut to 27. At scale 2 the same offset
        // gives 44.
        QTest::newRow("menu bar, scale 1.25") << 22.0 << 1.25 << QPoint(0, 27);
    }
    void resetOffsetFollowsScaleFactor() {
        QFETCH(double, offsetPoints);
        QFETCH(double, scale);
        QFETCH(QPoint, afterReset);
        host->monitorList = {monitor(0, 0, 2880, 1800, scale)};
        auto m = manager(offsetPoints);
        QVERIFY(m.createMotionBoards().isOk());
        FakeWindow* board = host->fakeWindow("motion-board-0");
        // Creation puts the board at the monitor's corner without the offset; only the reset below
        // adds it. The size stays the monitor's full size in both.
        QCOMPARE(board->position, QPoint(0, 0));
        QCOMPARE(board->size, QSize(2880, 1800));
        QVERIFY(m.refreshMotionBoards(false).isOk());
        QCOMPARE(board->position, afterReset);
        QCOMPARE(board->size, QSize(2880, 1800));
    }

    void resetWrapsInSigned32Bit() {
        host->monitorList = {monitor(0, std::numeric_limits<int>::max(), 10, 10, 1.0)};
        OverlayBoardManager m(*host, *bus, 22);
        // Adding 22 to the largest int passes the top: the first step lands on the smallest int
        // and the other 21 count up from there. The manager computes this without a window.
        QCOMPARE(m.resetPosition(host->monitorList[0]).y(), std::numeric_limits<int>::min() + 21);
    }

    void failedCreationEndsThePass() {
        host->monitorList = {monitor(0, 0, 10, 10), monitor(10, 0, 10, 10), monitor(20, 0, 10, 10)};
        auto m = manager();
        // No board exists yet, so the refresh starts by creating board 0 and meets this error at
        // once.
        host->createError = "boom";
        LogCapture log({"tovik.boards"});
        const Status pass = m.refreshMotionBoards(false);
        QVERIFY(!pass.isOk());
        QCOMPARE(pass.error(), QString("boom"));
        // The fake lists attempts, including the failed one, so a size of 1 shows that the pass
        // stopped there.
        QCOMPARE(host->created.size(), 1u); // board 0 failed; 1 and 2 not tried
        QVERIFY(!log.lines().contains("Motion boards refresh completed"));

        host->createError.clear();
        // A failed pass leaves nothing behind that blocks the next one: the same manager now makes
        // all three boards.
        QVERIFY(m.refreshMotionBoards(false).isOk());
        QCOMPARE(host->windowLabels().size(), 3u);
    }

    void refusedResetIsIgnored() {
        host->monitorList = {monitor(0, 0, 10, 10), monitor(10, 0, 10, 10)};
        auto m = manager();
        QVERIFY(m.createMotionBoards().isOk());
        // A reset that the window refuses does not fail the pass, unlike a refused step during
        // creation, and the boards after it still get theirs.
        host->fakeWindow("motion-board-0")->failing = {{"position", "no"}, {"size", "no"}};
        QVERIFY(m.refreshMotionBoards(false).isOk());
        // Skips the five creation steps (position, decorations, size, background, show), leaving
        // the two of the reset.
        QCOMPARE(host->fakeWindow("motion-board-1")->operations.mid(5),
                 QStringList({"position 10,0", "size 10x10"}));
    }

    // Both passes hand on the host's own error text and create no window.
    void monitorListFailure() {
        host->monitorError = "no monitors";
        auto m = manager();
        QCOMPARE(m.createMotionBoards().error(), QString("no monitors"));
        QCOMPARE(m.refreshMotionBoards(false).error(), QString("no monitors"));
        QVERIFY(host->created.empty());
    }

    void refreshEventOnlyWhenAsked() {
        host->monitorList = {monitor(0, 0, 10, 10)};
        auto m = manager();
        QVERIFY(m.createMotionBoards().isOk());
        QObject listener;
        QStringList seen;
        // The listener notes what the board had been through when the event arrived, which shows
        // where in the pass it is sent.
        bus->listenApp("refresh-monitors", &listener, [&](const Json& payload) {
            QVERIFY(payload.is_null());
            // Sent before any board is touched.
            seen << host->fakeWindow("motion-board-0")->operations.join(",");
        });
        QVERIFY(m.refreshMotionBoards(false).isOk());
        QVERIFY(seen.isEmpty());
        // Clears the operations of creation and of the first refresh. Otherwise the text noted by
        // the listener would not be empty, whatever the order.
        host->fakeWindow("motion-board-0")->operations.clear();
        QVERIFY(m.refreshMotionBoards(true).isOk());
        // One empty entry means that the event came exactly once and before the reset. Sent later,
        // it would have found the position and size steps.
        QCOMPARE(seen, QStringList({""}));
    }
};

// The windows live in memory, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestBoardManager)
#include "tst_boardmanager.moc"
