// The still zoom: the view's arithmetic over a table of monitors, factors
// and pointers at the edges and corners; the factor's steps and ends; the
// layer's pixels, animations and the holding of the view; and the host's
// record of which board is zoomed.

#include "fakes/FakeWindowHost.h"
#include "fakes/Monitors.h"

#include "app/OverlayBoardManager.h"
#include "app/ZoomToggle.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/ZoomMessages.h"
#include "pages/overlay/zoom/StillZoom.h"
#include "pages/overlay/zoom/ZoomView.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {

constexpr double kEpsilon = 1e-9;

// A picture whose every pixel says where it is: red its column, green its row.
QImage coordinatePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 + y / 256) % 256));
    return image;
}

// Paint events a widget receives.
struct PaintCount : QObject {
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    // --- the view: within the picture, the pointer's point held ----------

    void sourceStaysWithinThePictureAndHoldsThePointersPoint_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPointF>("pointer");
        const QList<QSizeF> monitors{{1920, 1080}, {3840, 2160}, {1366, 768}, {1080, 1920}};
        for (const QSizeF& m : monitors) {
            const double w = m.width(), h = m.height();
            const QList<std::pair<const char*, QPointF>> pointers{
                {"top left", {0, 0}},         {"top right", {w - 1, 0}},
                {"bottom left", {0, h - 1}},  {"bottom right", {w, h}},
                {"left edge", {0, h / 3}},    {"bottom edge", {w / 4, h - 1}},
                {"centre", {w / 2, h / 2}},   {"off the left and top", {-50, -3000}},
                {"off the bottom right", {w + 400, h + 1}}};
            for (double factor : {1.0, 1.25, 2.0, 3.3, 8.0})
                for (const auto& [where, pointer] : pointers)
                    QTest::addRow("%gx%g at %g, %s", w, h, factor, where)
                        << m << factor << pointer;
        }
    }
    void sourceStaysWithinThePictureAndHoldsThePointersPoint() {
        QFETCH(QSizeF, picture);
        QFETCH(double, factor);
        QFETCH(QPointF, pointer);
        const QRectF source = zoomSource(picture, pointer, factor);
        QVERIFY(qAbs(source.width() - picture.width() / factor) < kEpsilon);
        QVERIFY(qAbs(source.height() - picture.height() / factor) < kEpsilon);
        // The picture's edge never comes inside the monitor's.
        QVERIFY2(source.left() >= -kEpsilon && source.top() >= -kEpsilon,
                 qPrintable(QStringLiteral("%1,%2").arg(source.left()).arg(source.top())));
        QVERIFY(source.right() <= picture.width() + kEpsilon);
        QVERIFY(source.bottom() <= picture.height() + kEpsilon);
        // The point under the pointer (at the monitor's edge when beyond it) stays there.
        const QPointF held(std::clamp(pointer.x(), 0.0, picture.width()),
                           std::clamp(pointer.y(), 0.0, picture.height()));
        const QPointF shown = zoomedPosition(source, picture, held);
        QVERIFY2(qAbs(shown.x() - held.x()) < 1e-6 && qAbs(shown.y() - held.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
    }

    void sourcesAtKnownPlaces_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QRectF>("source");
        QTest::newRow("centre at 2x") << QSizeF(1920, 1080) << 2.0 << QPointF(960, 540)
                                      << QRectF(480, 270, 960, 540);
        QTest::newRow("top left corner at 4x") << QSizeF(3840, 2160) << 4.0 << QPointF(0, 0)
                                               << QRectF(0, 0, 960, 540);
        QTest::newRow("bottom right corner at 8x")
            << QSizeF(3840, 2160) << 8.0 << QPointF(3840, 2160) << QRectF(3360, 1890, 480, 270);
        QTest::newRow("right edge at 2.5x") << QSizeF(2000, 1000) << 2.5 << QPointF(2000, 500)
                                            << QRectF(1200, 300, 800, 400);
        QTest::newRow("at 1x the whole picture") << QSizeF(1920, 1080) << 1.0
                                                 << QPointF(300, 700) << QRectF(0, 0, 1920, 1080);
        QTest::newRow("below 1x reads as 1x") << QSizeF(1920, 1080) << 0.5 << QPointF(300, 700)
                                              << QRectF(0, 0, 1920, 1080);
    }
    void sourcesAtKnownPlaces() {
        QFETCH(QSizeF, picture);
        QFETCH(double, factor);
        QFETCH(QPointF, pointer);
        QFETCH(QRectF, source);
        QCOMPARE(zoomSource(picture, pointer, factor), source);
    }

    // --- the factor's steps --------------------------------------------

    void factorStepsAndEnds_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("one up from 2") << 2.0 << 1 << 2.5;
        QTest::newRow("one down from 2") << 2.0 << -1 << 1.6;
        QTest::newRow("three up from 2") << 2.0 << 3 << 3.90625;
        QTest::newRow("none") << 3.0 << 0 << 3.0;
        QTest::newRow("down to the lowest") << 1.6 << -1 << 1.28;
        QTest::newRow("below the lowest stops there") << 1.28 << -1 << 1.25;
        QTest::newRow("far below") << 2.0 << -20 << 1.25;
        QTest::newRow("above the highest stops there") << 6.5 << 1 << 8.0;
        QTest::newRow("at the highest") << 8.0 << 1 << 8.0;
        QTest::newRow("far above") << 2.0 << 40 << 8.0;
    }
    void factorStepsAndEnds() {
        QFETCH(double, factor);
        QFETCH(int, steps);
        QFETCH(double, expected);
        QVERIFY2(qAbs(steppedZoomFactor(factor, steps) - expected) < 1e-9,
                 qPrintable(QString::number(steppedZoomFactor(factor, steps))));
    }

    // --- the layer ------------------------------------------------------

    // From 2x up each pixel becomes a block of the same colour; below, a blend.
    void renderMagnifiesNearestFromTwoAndSmoothBelow() {
        QVERIFY(StillZoom::smoothAt(1.25) && StillZoom::smoothAt(1.99));
        QVERIFY(!StillZoom::smoothAt(2) && !StillZoom::smoothAt(8));

        QImage checker(64, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        StillZoom zoom;
        zoom.resize(64, 32);
        zoom.start(checker, QPointF(0, 0), 2);
        const QImage view = zoom.render(QImage());
        QCOMPARE(view.size(), checker.size());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                QCOMPARE(view.pixel(x, y), checker.pixel(x / 2, y / 2));
    }

    void renderPutsTheInkOverTheView() {
        StillZoom zoom;
        zoom.resize(200, 100);
        zoom.start(coordinatePicture({200, 100}), QPointF(100, 50), 4);
        QImage ink(200, 100, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter(&ink).fillRect(QRect(10, 10, 5, 5), Qt::red);
        const QImage view = zoom.render(ink);
        QCOMPARE(view.pixel(12, 12), qRgb(255, 0, 0));
        // Elsewhere the picture, magnified around the pointer's point.
        QCOMPARE(zoom.source(), QRectF(75, 37.5, 50, 25));
        QCOMPARE(view.pixel(100, 50), qRgb(100, 50, 0));
        QCOMPARE(view.pixel(180, 90), qRgb(120, 60, 0));
    }

    void stepsAnimateToTheirFactorUnlessHeld() {
        StillZoom zoom;
        zoom.resize(100, 100);
        zoom.start(coordinatePicture({100, 100}), QPointF(50, 50), 2);
        zoom.stepFactor(1);
        QCOMPARE(zoom.factor(), 2.5);
        QVERIFY(zoom.shownFactor() < 2.5); // on its way
        QTRY_COMPARE(zoom.shownFactor(), 2.5);
        zoom.setHeld(true);
        zoom.stepFactor(1);
        QCOMPARE(zoom.factor(), 2.5);
        zoom.setHeld(false);
        zoom.stepFactor(-2);
        QTRY_COMPARE(zoom.shownFactor(), 1.6);
    }

    void leavingAnimatesToOneThenLetsThePictureGo() {
        StillZoom zoom;
        zoom.resize(100, 100);
        zoom.show();
        zoom.start(coordinatePicture({100, 100}), QPointF(50, 50), 3);
        QSignalSpy finished(&zoom, &StillZoom::finished);
        zoom.leave();
        QVERIFY(zoom.isLeaving() && zoom.isShowing());
        zoom.stepFactor(1); // no steps on the way out
        QCOMPARE(zoom.factor(), 3.0);
        QVERIFY(finished.wait(2000));
        QCOMPARE(zoom.shownFactor(), 1.0);
        QVERIFY(!zoom.isShowing());
        QVERIFY(zoom.isHidden());
    }

    void escapeAndARightClickAskToLeaveUpAndDownStep() {
        StillZoom zoom;
        zoom.resize(100, 100);
        zoom.show();
        zoom.start(coordinatePicture({100, 100}), QPointF(50, 50), 2);
        QSignalSpy leave(&zoom, &StillZoom::leaveRequested);
        QTest::keyClick(&zoom, Qt::Key_Up);
        QCOMPARE(zoom.factor(), 2.5);
        QTest::keyClick(&zoom, Qt::Key_Down);
        QTest::keyClick(&zoom, Qt::Key_Down);
        QCOMPARE(zoom.factor(), 1.6);
        QTest::mouseClick(&zoom, Qt::LeftButton);
        QCOMPARE(leave.size(), 0);
        QTest::mouseClick(&zoom, Qt::RightButton);
        QCOMPARE(leave.size(), 1);
        QTest::keyClick(&zoom, Qt::Key_Escape);
        QCOMPARE(leave.size(), 2);
    }

    void gainingOrLosingTheKeyboardPaintsNoFrame() {
        QWidget page;
        page.resize(200, 100);
        QLineEdit other(&page);
        other.setGeometry(120, 10, 60, 20); // beside the zoom: its frames are its own
        StillZoom zoom(&page);
        zoom.resize(100, 100);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        zoom.start(coordinatePicture({100, 100}), QPointF(50, 50), 2);
        PaintCount paints(&zoom);
        QTRY_COMPARE(paints.count, 1);
        zoom.setFocus();
        QTRY_VERIFY(zoom.hasFocus());
        other.setFocus();
        QTRY_VERIFY(other.hasFocus());
        zoom.setFocus();
        QTRY_VERIFY(zoom.hasFocus());
        QTest::qWait(50);
        QCOMPARE(paints.count, 1); // a 4K frame each time otherwise
    }

    // --- the host's record ----------------------------------------------

    void theZoomedBoardZoomsOutWhereverThePointerIs() {
        FakeWindowHost host;
        host.monitorList = {monitor(0, 0, 1440, 900), monitor(1440, 0, 1920, 1080)};
        HostBus bus;
        QObject context;
        QStringList heard;
        for (const char* label : {"motion-board-0", "motion-board-1"}) {
            host.addWindow(label);
            bus.listenOnWindow(label, events::zoomBoard, &context,
                               [&heard, label](const ZoomSwitch& zoom) {
                                   heard << QStringLiteral("%1 %2").arg(label, zoom.on ? "in" : "out");
                               });
        }
        OverlayBoardManager boards(host, bus, 0);
        ZoomToggle toggle(host, bus, boards, PointerSpace::Physical);
        MOUSE_X = 1500;
        MOUSE_Y = 10;
        toggle.trigger("motion-board-1"); // a board that is not zoomed asks for nothing
        QVERIFY(heard.isEmpty());
        toggle.trigger();
        QCOMPARE(heard, QStringList{"motion-board-1 in"});
        QCOMPARE(toggle.zoomedBoard(), std::optional<QString>("motion-board-1"));
        QCOMPARE(host.fakeWindow("motion-board-1")->operations,
                 QStringList({"position 1440,0", "size 1920x1080"}));
        toggle.trigger("motion-board-0"); // not the zoomed one
        MOUSE_X = 100; // the shortcut again, from the other monitor
        toggle.trigger();
        QCOMPARE(heard, (QStringList{"motion-board-1 in", "motion-board-1 out"}));
        QCOMPARE(toggle.zoomedBoard(), std::nullopt);
        toggle.trigger();
        toggle.trigger("motion-board-0"); // Escape on it
        QCOMPARE(heard, (QStringList{"motion-board-1 in", "motion-board-1 out",
                                     "motion-board-0 in", "motion-board-0 out"}));
        MOUSE_X = 9000; // off every monitor: nothing zooms
        toggle.trigger();
        QCOMPARE(heard.size(), 4);
        QCOMPARE(toggle.zoomedBoard(), std::nullopt);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
