// The monitor under the pointer for the drawing-mode toggle: edges, truncation
// of the pointer and of the logical bounds, list order, and the two spaces.

#include "core/PointerMonitor.h"
#include "fakes/Monitors.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tovik;

namespace {

using Monitors = std::vector<Monitor>;


constexpr int kNone = -1;
constexpr int kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kMin = std::numeric_limits<std::int32_t>::min();
const double kNan = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

// A 1440 x 900 main display with a 1920 x 1080 one to its right.
const Monitors kSideBySide = {monitor(0, 0, 1440, 900), monitor(1440, 0, 1920, 1080)};

// Two Retina displays side by side: 1440 x 900 and 1920 x 1080 points.
const Monitors kRetinaPair = {monitor(0, 0, 2880, 1800, 2.0), monitor(2880, 0, 3840, 2160, 2.0)};

// A display to the left of the main one, listed first, ending at x = 0.
const Monitors kLeftOfMain = {monitor(-1920, 0, 1920, 1080), monitor(0, 0, 1440, 900)};

} // namespace

class TestPointerMonitor : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<PointerSpace>("space");
        QTest::addColumn<double>("pointerX");
        QTest::addColumn<double>("pointerY");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("index");
        const auto P = PointerSpace::Physical;
        const auto L = PointerSpace::Logical;

        // Right and bottom edges belong to the next monitor.
        QTest::newRow("x 1439 on main") << kSideBySide << L << 1439.0 << 10.0 << 1439 << 10 << 0;
        QTest::newRow("x 1439.99 on main")
            << kSideBySide << L << 1439.99 << 10.0 << 1439 << 10 << 0;
        QTest::newRow("x 1440 on right") << kSideBySide << L << 1440.0 << 10.0 << 1440 << 10 << 1;
        QTest::newRow("x 1440 physical") << kSideBySide << P << 1440.0 << 10.0 << 1440 << 10 << 1;
        QTest::newRow("bottom edge outside")
            << kSideBySide << L << 100.0 << 900.0 << 100 << 900 << kNone;
        QTest::newRow("bottom edge of taller right")
            << kSideBySide << L << 1500.0 << 1079.0 << 1500 << 1079 << 1;
        QTest::newRow("right edge of desktop")
            << kSideBySide << P << 3360.0 << 0.0 << 3360 << 0 << kNone;
        QTest::newRow("top-left corner") << kSideBySide << P << 0.0 << 0.0 << 0 << 0 << 0;

        // Pointer truncation toward zero, not flooring.
        QTest::newRow("-0.5 is 0") << kLeftOfMain << L << -0.5 << 10.0 << 0 << 10 << 1;
        QTest::newRow("-0.999 is 0") << kLeftOfMain << P << -0.999 << 10.0 << 0 << 10 << 1;
        QTest::newRow("-1 on left") << kLeftOfMain << L << -1.0 << 10.0 << -1 << 10 << 0;
        QTest::newRow("-1.5 is -1") << kLeftOfMain << P << -1.5 << 10.0 << -1 << 10 << 0;
        QTest::newRow("y -0.5 is 0") << kSideBySide << L << 10.0 << -0.5 << 10 << 0 << 0;
        QTest::newRow("y -1 above") << kSideBySide << L << 10.0 << -1.0 << 10 << -1 << kNone;

        // Before any pointer move the position is (0, 0): the main display,
        // wherever it is in the list.
        QTest::newRow("origin, main listed second")
            << Monitors{monitor(1920, 0, 1920, 1080), monitor(0, -1080, 1920, 1080),
                        monitor(0, 0, 1920, 1080)}
            << L << 0.0 << 0.0 << 0 << 0 << 2;

        // Overlapping (mirrored) monitors: list order decides.
        QTest::newRow("mirrored, first wins")
            << Monitors{monitor(0, 0, 1920, 1080), monitor(0, 0, 1920, 1080)} << P << 100.0 << 100.0
            << 100 << 100 << 0;
        QTest::newRow("overlap, first wins")
            << Monitors{monitor(1000, 0, 1920, 1080), monitor(0, 0, 1920, 1080)} << L << 1500.0
            << 100.0 << 1500 << 100 << 0;
        QTest::newRow("overlap, only second contains")
            << Monitors{monitor(0, 0, 1280, 720), monitor(0, 0, 1920, 1080)} << P << 1500.0 << 100.0
            << 1500 << 100 << 1;

        // NaN reads as 0, out-of-range values saturate.
        QTest::newRow("nan, nan") << kRetinaPair << L << kNan << kNan << 0 << 0 << 0;
        QTest::newRow("nan x") << kSideBySide << P << kNan << 950.0 << 0 << 950 << kNone;
        QTest::newRow("huge x") << kSideBySide << L << 1e12 << 10.0 << kMax << 10 << kNone;
        QTest::newRow("tiny y") << kSideBySide << L << 10.0 << -1e12 << 10 << kMin << kNone;
        QTest::newRow("infinities") << kSideBySide << P << kInf << -kInf << kMax << kMin << kNone;
        QTest::newRow("no monitors") << Monitors{} << L << 0.0 << 0.0 << 0 << 0 << kNone;
        QTest::newRow("in the gap")
            << Monitors{monitor(0, 0, 1000, 1000), monitor(2000, 0, 1000, 1000)} << P << 1500.0
            << 10.0 << 1500 << 10 << kNone;

        // Scale factor 2. A logical pointer is compared with the divided
        // rectangles, a physical pointer with the physical ones; at physical
        // x 2000 (on the main display) the divided rectangles would say monitor 1.
        QTest::newRow("retina logical 1439")
            << kRetinaPair << L << 1439.5 << 899.0 << 1439 << 899 << 0;
        QTest::newRow("retina logical 1440") << kRetinaPair << L << 1440.0 << 0.0 << 1440 << 0 << 1;
        QTest::newRow("retina logical 2000")
            << kRetinaPair << L << 2000.0 << 100.0 << 2000 << 100 << 1;
        QTest::newRow("retina physical 2000")
            << kRetinaPair << P << 2000.0 << 100.0 << 2000 << 100 << 0;
        QTest::newRow("retina physical 2880")
            << kRetinaPair << P << 2880.0 << 2000.0 << 2880 << 2000 << 1;
        QTest::newRow("retina logical y 2000 below")
            << kRetinaPair << L << 2000.0 << 2000.0 << 2000 << 2000 << kNone;
        QTest::newRow("retina logical past right")
            << kRetinaPair << L << 3360.0 << 0.0 << 3360 << 0 << kNone;

        // Logical bounds: the right edge is (x/s + w/s) truncated, not the sum
        // of the truncated parts; negative bounds truncate toward zero.
        QTest::newRow("right is truncated sum")
            << Monitors{monitor(1, 1, 1, 1, 2.0)} << L << 0.0 << 0.0 << 0 << 0 << 0;
        QTest::newRow("scale 1.5 right 666 outside")
            << Monitors{monitor(0, 0, 1000, 1000, 1.5)} << L << 666.0 << 0.0 << 666 << 0 << kNone;
        QTest::newRow("scale 1.5 665 inside")
            << Monitors{monitor(0, 0, 1000, 1000, 1.5)} << L << 665.9 << 665.9 << 665 << 665 << 0;
        QTest::newRow("negative left truncates up")
            << Monitors{monitor(-3, 0, 10, 10, 2.0)} << L << -1.0 << 0.0 << -1 << 0 << 0;
        QTest::newRow("negative left excludes -2")
            << Monitors{monitor(-3, 0, 10, 10, 2.0)} << L << -2.0 << 0.0 << -2 << 0 << kNone;
        QTest::newRow("zero scale matches nothing")
            << Monitors{monitor(0, 0, 1920, 1080, 0.0)} << L << 0.0 << 0.0 << 0 << 0 << kNone;

        // Monitors left of and above the main display.
        const Monitors aboveLeft = {monitor(-1920, -500, 1920, 1080), monitor(0, 0, 1440, 900)};
        QTest::newRow("negative top-left corner inside")
            << aboveLeft << P << -1920.0 << -500.0 << -1920 << -500 << 0;
        QTest::newRow("left of negative monitor")
            << aboveLeft << P << -1921.0 << 0.0 << -1921 << 0 << kNone;
        QTest::newRow("above negative monitor")
            << aboveLeft << L << -100.0 << -501.0 << -100 << -501 << kNone;
        QTest::newRow("negative monitor bottom edge")
            << aboveLeft << L << -100.0 << 580.0 << -100 << 580 << kNone;
        const Monitors retinaLeft = {monitor(-3840, -1000, 3840, 2160, 2.0),
                                     monitor(0, 0, 2880, 1800, 2.0)};
        QTest::newRow("retina negative logical")
            << retinaLeft << L << -1.0 << -500.0 << -1 << -500 << 0;
        QTest::newRow("retina negative logical corner")
            << retinaLeft << L << -1920.0 << 579.0 << -1920 << 579 << 0;
        QTest::newRow("retina negative logical below")
            << retinaLeft << L << -1920.0 << 580.0 << -1920 << 580 << kNone;
        QTest::newRow("retina negative physical")
            << retinaLeft << P << -3000.0 << 1100.0 << -3000 << 1100 << 0;
    }
    void choice() {
        QFETCH(Monitors, monitors);
        QFETCH(PointerSpace, space);
        QFETCH(double, pointerX);
        QFETCH(double, pointerY);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, index);

        const PointerMonitorHit hit = findPointerMonitor(pointerX, pointerY, monitors, space);
        QCOMPARE(hit.x, x);
        QCOMPARE(hit.y, y);
        QCOMPARE(hit.monitorIndex.has_value(), index != kNone);
        if (index != kNone)
            QCOMPARE(*hit.monitorIndex, std::size_t(index));
    }
};

QTEST_GUILESS_MAIN(TestPointerMonitor)
#include "tst_pointermonitor.moc"
