// The break timer: the countdown's arithmetic (pause, a minute more or less,
// the 0..99 minute bounds, zero), the clock's text, its layout on monitors
// of several shapes, and the keys of its view.

#include "pages/overlay/timer/BreakCountdown.h"
#include "pages/overlay/timer/BreakTimerView.h"
#include "pages/overlay/timer/ClockLayout.h"
#include "pages/overlay/timer/TimerWindowPage.h"

#include "fakes/FakeWindowHost.h"

#include "core/bus/HostBus.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace tovik;

namespace {

// One thing done to a countdown at a time on its clock.
struct Step {
    // Selects which call run() makes on the countdown.
    enum Kind { Start, Pause, Add } kind;
    int value; // minutes for Start and Add
    // Times are plain numbers handed to the countdown, so the table can cover minutes without
    // waiting.
    std::int64_t atMs;
};

// The steps are applied in order to a new countdown, which is then read at readAtMs. The last
// three fields are what it must report at that time.
struct CountdownRow {
    const char* name;
    std::vector<Step> steps;
    std::int64_t readAtMs;
    std::int64_t remainingMs;
    QString text;
    bool paused;
};

// Passes the step's own time along with each call, since the countdown is told the time by its
// caller. A Pause step toggles, so a second one resumes, and its value is not used.
void run(BreakCountdown& countdown, const Step& step) {
    switch (step.kind) {
    case Step::Start: countdown.start(step.value, step.atMs); break;
    case Step::Pause: countdown.togglePause(step.atMs); break;
    case Step::Add: countdown.addMinutes(step.value, step.atMs); break;
    }
}

const std::int64_t kMinute = BreakCountdown::kMinuteMs;

} // namespace

// Tests the break timer from its arithmetic up to its windows. The countdown is fed made-up times
// and the layout plain sizes, so both are checked exactly and without waiting. The views run on
// real time, so their tests wait a little over a second and allow some slack in what the clock
// shows. The last tests follow the timer across the bus: a board's view reports its state, and the
// Timer window shows what is reported and sends keys back.
class TestBreakTimer : public QObject {
    Q_OBJECT

private slots:
    // Remaining time is kept to the millisecond, while the text rounds up to whole seconds: 4,500
    // ms left read as 0:05, and 1 ms into ten minutes still reads 10:00.
    void countdown() {
        using S = Step;
        // In the resume row the clock runs 30 s, rests 60 s and runs 10 s more, so 40 s are gone
        // at 100,000. In the row up from zero, the added minute counts from the key press at five
        // minutes, not from when the clock ran out, so one second later 0:59 is left. Adding at
        // 98:30 is cut to 99:00 and does not reach 99:30.
        const std::vector<CountdownRow> rows = {
            {"fresh", {{S::Start, 10, 1000}}, 1000, 10 * kMinute, "10:00", false},
            {"a part of a second shows whole", {{S::Start, 10, 0}}, 1, 10 * kMinute - 1, "10:00",
             false},
            {"one second gone", {{S::Start, 10, 0}}, 1000, 10 * kMinute - 1000, "9:59", false},
            {"counts past minutes", {{S::Start, 2, 0}}, 115'500, 4'500, "0:05", false},
            {"stops at zero", {{S::Start, 1, 0}}, 3 * kMinute, 0, "0:00", false},
            {"pause freezes", {{S::Start, 10, 0}, {S::Pause, 0, 30'000}}, 5 * kMinute,
             10 * kMinute - 30'000, "9:30", true},
            {"resume counts on from the pause",
             {{S::Start, 10, 0}, {S::Pause, 0, 30'000}, {S::Pause, 0, 90'000}}, 100'000,
             10 * kMinute - 40'000, "9:20", false},
            {"up adds a minute", {{S::Start, 10, 0}, {S::Add, 1, 5'000}}, 5'000,
             11 * kMinute - 5'000, "10:55", false},
            {"down removes a minute", {{S::Start, 10, 0}, {S::Add, -1, 0}}, 0, 9 * kMinute,
             "9:00", false},
            {"a minute while paused stays paused",
             {{S::Start, 5, 0}, {S::Pause, 0, 0}, {S::Add, 1, 10'000}}, 50'000, 6 * kMinute,
             "6:00", true},
            {"down below zero stops at zero", {{S::Start, 1, 0}, {S::Add, -1, 30'000}}, 30'000,
             0, "0:00", false},
            {"up past 99 stops at 99", {{S::Start, 99, 0}, {S::Add, 1, 0}}, 0, 99 * kMinute,
             "99:00", false},
            {"up at 98:30 stops at 99", {{S::Start, 99, 0}, {S::Add, 1, 30'000}}, 30'000,
             99 * kMinute, "99:00", false},
            {"up from zero counts again", {{S::Start, 1, 0}, {S::Add, 1, 5 * kMinute}},
             5 * kMinute + 1'000, kMinute - 1'000, "0:59", false},
            {"start beyond the bounds", {{S::Start, 500, 0}}, 0, 99 * kMinute, "99:00", false},
            {"start below the bounds", {{S::Start, -3, 0}}, 0, 0, "0:00", false},
            {"a new start forgets the pause", {{S::Start, 3, 0}, {S::Pause, 0, 0}, {S::Start, 2, 10}},
             1'010, 2 * kMinute - 1'000, "1:59", false},
        };
        for (const CountdownRow& row : rows) {
            BreakCountdown countdown;
            for (const Step& step : row.steps)
                run(countdown, step);
            // The rows are not Qt data rows, so the row's name is passed as the message to tell
            // which one failed.
            QVERIFY2(countdown.remainingMs(row.readAtMs) == row.remainingMs, row.name);
            QVERIFY2(countdown.text(row.readAtMs) == row.text,
                     qPrintable(QString("%1: %2").arg(row.name, countdown.text(row.readAtMs))));
            QVERIFY2(countdown.isPaused() == row.paused, row.name);
            // Zero must be reported exactly when no time remains, also for a timer started below
            // the bounds, which is at zero from the start.
            QVERIFY2(countdown.reachedZero(row.readAtMs) == (row.remainingMs == 0), row.name);
        }
    }

    // Minutes have no leading zero and seconds take two digits. Values below zero are shown as
    // 0:00, never with a sign.
    void clockText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00";
        QTest::newRow("seconds only") << 5 << "0:05";
        QTest::newRow("a minute less a second") << 59 << "0:59";
        QTest::newRow("a minute") << 60 << "1:00";
        QTest::newRow("ten minutes") << 600 << "10:00";
        QTest::newRow("the most") << 99 * 60 << "99:00";
        QTest::newRow("negative reads as zero") << -4 << "0:00";
    }
    void clockText() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(BreakCountdown::clockText(seconds), text);
    }

    // The view wakes when the shown seconds change, not before, and not at
    // all while nothing will change.
    void nextChange() {
        BreakCountdown countdown;
        countdown.start(1, 0);
        QCOMPARE(countdown.msUntilNextChange(0), std::int64_t(1000));
        // 59,750 ms are left, shown as 1:00 until 59,000 are left, so the next change is 750 ms
        // away.
        QCOMPARE(countdown.msUntilNextChange(250), std::int64_t(750));
        QCOMPARE(countdown.text(999), QString("1:00"));
        QCOMPARE(countdown.text(1000), QString("0:59"));
        countdown.togglePause(1500);
        // 0 means that no change is coming, not that one is due now: the clock is paused here, and
        // has run out in the last check.
        QCOMPARE(countdown.msUntilNextChange(1500), std::int64_t(0));
        // Resumes at the very time of the pause, so no time is lost and the minute still ends at
        // 60,000.
        countdown.togglePause(1500);
        QCOMPARE(countdown.msUntilNextChange(kMinute), std::int64_t(0));
    }

    // The widest clock fits the monitor's width, is as tall as the height
    // allows, and the time of day sits beneath it, smaller.
    void layout_data() {
        // The flag says which limit decides the font size: 80% of the width on narrow areas,
        // otherwise 32% of the height.
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("widthBound");
        QTest::newRow("full HD") << QSizeF(1920, 1080) << false;
        QTest::newRow("4K") << QSizeF(3840, 2160) << false;
        QTest::newRow("portrait") << QSizeF(1080, 1920) << true;
        QTest::newRow("very wide") << QSizeF(5760, 1080) << false;
        QTest::newRow("small") << QSizeF(640, 480) << false;
        QTest::newRow("narrow") << QSizeF(800, 1280) << true;
    }
    void layout() {
        QFETCH(QSizeF, area);
        QFETCH(bool, widthBound);
        // Needs just a size and a font, no view, so monitors of any shape can be tried.
        const ClockLayout layout = layoutClock(area, clockBaseFont());
        const double clockWidth = QFontMetricsF(layout.clockFont)
                                      .horizontalAdvance(QLatin1String(kWidestClockText));
        // Measures the widest text the clock can show, so no other time can overflow. One pixel of
        // leeway is left for the measuring.
        QVERIFY2(clockWidth <= area.width() * 0.8 + 1, qPrintable(QString::number(clockWidth)));
        const int px = layout.clockFont.pixelSize();
        // Font sizes are whole pixels, so a width-bound clock cannot hit 80% exactly; it must fill
        // at least 78%. Otherwise the size follows from the height and is cut to a whole number:
        // 1080 * 0.32 = 345.6 gives 345.
        if (widthBound)
            QVERIFY2(clockWidth >= area.width() * 0.78, qPrintable(QString::number(clockWidth)));
        else
            QCOMPARE(px, int(area.height() * 0.32));
        // The time of day stays under a quarter of the clock's size, yet at 14 pixels or more, so
        // it can be read on small areas.
        QVERIFY(layout.timeOfDayFont.pixelSize() < px / 4);
        QVERIFY(layout.timeOfDayFont.pixelSize() >= 14);
        QVERIFY(layout.clockRect.bottom() <= layout.timeOfDayRect.top());
        QVERIFY(QRectF(QPointF(), area).contains(layout.clockRect));
        QVERIFY(QRectF(QPointF(), area).contains(layout.timeOfDayRect));
        // Centred as a whole: as much room above the clock as below the time.
        QVERIFY(qAbs(layout.clockRect.top() - (area.height() - layout.timeOfDayRect.bottom())) <= 1);
    }

    void viewKeys() {
        BreakTimerView view;
        view.resize(800, 600);
        QSignalSpy adjusted(&view, &BreakTimerView::adjusted);
        QSignalSpy ended(&view, &BreakTimerView::ended);
        // Starting shows the view by itself, without a call to show().
        view.start(10);
        QVERIFY(view.isVisible());
        QVERIFY(view.isRunning());
        QCOMPARE(view.clockText(), QString("10:00"));

        QTest::keyClick(&view, Qt::Key_Up);
        // The few milliseconds since the start do not show, because a part of a second counts as a
        // whole one.
        QCOMPARE(view.clockText(), QString("11:00"));
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.clockText(), QString("9:00"));
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(view.isPaused());
        // Waits longer than a second, so a clock that ran on through the pause would show 8:59.
        QTest::qWait(1100);
        QCOMPARE(view.clockText(), QString("9:00"));
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(!view.isPaused());
        QTest::qWait(1100);
        // Matches anything from 8:50 to 8:59, so a slow machine does not fail the test.
        QVERIFY2(view.clockText().startsWith("8:5"), qPrintable(view.clockText()));
        // Up, Down twice and Space twice make five. The start itself is not reported as an
        // adjustment.
        QCOMPARE(adjusted.count(), 5);
        // Keys it does not know change nothing.
        QTest::keyClick(&view, Qt::Key_A);
        QCOMPARE(adjusted.count(), 5);
        QCOMPARE(ended.count(), 0);

        // Escape ends the timer before zero is reached: it reports the end once, hides the view
        // and stops the countdown.
        QTest::keyClick(&view, Qt::Key_Escape);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!view.isVisible());
        QVERIFY(!view.isRunning());
    }

    // The Timer window's keys on a board's view: as the keys themselves,
    // and nothing on a board without a running timer.
    void steeredFromTheTimerWindow() {
        BreakTimerView view;
        view.resize(800, 600);
        QSignalSpy adjusted(&view, &BreakTimerView::adjusted);
        QSignalSpy ended(&view, &BreakTimerView::ended);
        // Steering must not start a timer: without a running one the key is dropped and no
        // adjustment is reported.
        view.steer("more");
        QVERIFY(!view.isRunning());
        QCOMPARE(adjusted.count(), 0);
        view.start(5);
        view.steer("more");
        view.steer("more");
        view.steer("less");
        // Five minutes, two more and one less make 6:00.
        QCOMPARE(view.clockText(), QString("6:00"));
        view.steer("pause");
        QVERIFY(view.isPaused());
        view.steer("sideways");
        // More twice, less and pause make four; the unknown word is not counted.
        QCOMPARE(adjusted.count(), 4);
        view.steer("end");
        QCOMPARE(ended.count(), 1);
        QVERIFY(!view.isRunning());
        QVERIFY(!view.isVisible());
    }

    // A paused clock is dimmer than a running one; at zero it pulses: two
    // frames half a period apart differ.
    void pausedAndZeroLook() {
        BreakTimerView view;
        view.resize(800, 600);
        view.start(1);
        // Lays the clock out for the view's own size, so just the clock is compared and not the
        // time of day beneath it.
        const QRect clock = layoutClock(view.size(), clockBaseFont()).clockRect.toAlignedRect();
        // Sums the grey values of a newly painted picture of the clock. Area and text stay the
        // same between the pictures compared, so a smaller sum means a dimmer clock.
        const auto brightness = [&] {
            const QImage image = view.grab(clock).toImage();
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    sum += qGray(image.pixel(x, y));
            return sum;
        };
        const qint64 running = brightness();
        QTest::keyClick(&view, Qt::Key_Space);
        const qint64 paused = brightness();
        QVERIFY2(paused < running * 0.8, qPrintable(QString("%1 %2").arg(paused).arg(running)));

        QTest::keyClick(&view, Qt::Key_Space);
        // Taking a minute from a clock of one minute brings it to zero at once, without waiting
        // for it to run down.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.clockText(), QString("0:00"));
        qint64 lowest = brightness(), highest = lowest;
        // Twelve samples 100 ms apart cover more than a second of the pulse. The text stays 0:00
        // meanwhile, so a difference in brightness comes from the pulse alone.
        for (int i = 0; i < 12; ++i) {
            QTest::qWait(100);
            lowest = std::min(lowest, brightness());
            highest = std::max(highest, brightness());
        }
        QVERIFY2(lowest < highest * 0.85, qPrintable(QString("%1 %2").arg(lowest).arg(highest)));
        QVERIFY(view.isRunning()); // it stays until ended
    }

    // The Timer window counts down from what a board reports, holds a
    // paused or ended timer, and sends the timer's keys to the boards.
    void timerWindowFollowsTheBoards() {
        HostBus bus;
        FakeWindow window("timer");
        TimerWindowPage page(window, bus);
        QObject context;
        QStringList sent;
        // Listens in the place of a board's window, to see what the page sends to the boards.
        bus.listenOnWindow("motion-board-1", events::steerBreakTimer, &context,
                           [&sent](const BreakTimerSteer& steer) { sent << steer.key; });
        // Read-only here: the clock is changed only by the states sent over the bus.
        const BreakTimerView& clock = page.clock();
        QCOMPARE(clock.clockText(), QString("0:00"));
        QVERIFY(!clock.isRunning());

        bus.emitEvent(EventTarget::all(), events::breakTimerState,
                      BreakTimerState{true, false, 125'000});
        // 125,000 ms are 2:05. The state is handled during emitEvent, so no wait is needed.
        QCOMPARE(clock.clockText(), QString("2:05"));
        QVERIFY(clock.isRunning());
        QTest::qWait(1100);
        // After 1.1 s about 123,900 ms are left, which round up to 2:04. 2:03 is accepted in case
        // the wait takes longer.
        QVERIFY2(clock.clockText() == "2:04" || clock.clockText() == "2:03",
                 qPrintable(clock.clockText()));

        bus.emitEvent(EventTarget::all(), events::breakTimerState,
                      BreakTimerState{true, true, 61'000});
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_A, Qt::Key_Down, Qt::Key_Space, Qt::Key_Escape})
            QTest::keyClick(page.view(), key);
        // The A key sends nothing. The inner parentheses keep the macro from splitting the list at
        // its commas.
        QCOMPARE(sent, (QStringList{"more", "less", "pause", "end"}));
        // Until the board reports its change, the window shows what it had.
        QTest::qWait(1100);
        // The four keys were only sent on, not applied here: the clock is neither changed by Up
        // and Down, nor resumed by Space, nor ended by Escape.
        QCOMPARE(clock.clockText(), QString("1:01"));
        QVERIFY(clock.isPaused());

        bus.emitEvent(EventTarget::all(), events::breakTimerState,
                      BreakTimerState{false, false, 30'000});
        QTest::qWait(1100);
        // An ended timer with time left keeps showing that time and does not jump to 0:00 or count
        // on.
        QCOMPARE(clock.clockText(), QString("0:30"));
        QVERIFY(!clock.isRunning());
    }

    // A board's timer reports what it shows.
    void stateOfABoardsTimer() {
        QWidget board;
        // Declared after its parent, so it is destroyed first and the parent does not try to
        // delete a child that lives on the stack.
        BreakTimerView view(&board);
        QVERIFY(!view.state().running);
        view.start(3);
        // The pause holds the remaining time still, so the state can be read later without it
        // running on.
        QTest::keyClick(&view, Qt::Key_Space);
        const BreakTimerState state = view.state();
        QVERIFY(state.running);
        QVERIFY(state.paused);
        // Allows up to a second between the start and the pause, and never more than the three
        // minutes set.
        QVERIFY2(state.remainingMs > 179'000 && state.remainingMs <= 180'000,
                 qPrintable(QString::number(state.remainingMs)));
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(!view.state().running);
    }
};

// The views are widgets, so these tests need a full application and not just the core one.
QTEST_MAIN(TestBreakTimer)
#include "tst_break_timer.moc"
