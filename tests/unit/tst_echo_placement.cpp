// Where the bubble goes by `echoPosition`: at the bottom as ever, turned
// over at the top, beside the pointer and inside the monitor; and a bubble
// that follows the pointer draws at each place what one placed there draws.

#include "pages/overlay/echo/EchoBubble.h"
#include "pages/overlay/echo/EchoLayout.h"
#include "pages/overlay/echo/EchoState.h"
#include "pages/shared/EchoColors.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace tovik;

namespace {

constexpr int kFadeTimeoutMs = 10000;
const QSizeF kFullHd(1920, 1080);
const QSizeF kText(100, 60); // a bubble of 132 x 76

using Pointer = std::optional<QPointF>;

// Largest difference of any channel between two images of one size.
int worstChannel(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A shown page of 600 x 400 with a bubble showing "KeyW" beside the pointer.
struct PointerBubble {
    QWidget page;
    EchoBubble* bubble;

    explicit PointerBubble(QPointF pointer) : bubble(new EchoBubble(&page)) {
        page.resize(600, 400);
        bubble->setColors(resolveEchoColors(QString("#ff00ff"), QString("rgb(0 255 0)")));
        bubble->setPointer(pointer);
        EchoState state;
        state.keys = {"KeyW"};
        state.position = EchoPosition::Pointer;
        bubble->setState(state);
        page.show();
    }
    bool shown() {
        return QTest::qWaitForWindowExposed(&page) &&
               QTest::qWaitFor([this] { return bubble->opacity() == 1.0 && !bubble->isFading(); },
                               kFadeTimeoutMs);
    }
    QImage picture() const {
        return bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

} // namespace

class TestEchoPlacement : public QObject {
    Q_OBJECT

private slots:
    void placed_data() {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<int>("position");
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<QPointF>("offsets");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("drawn");
        const int bottom = int(EchoPosition::Bottom), top = int(EchoPosition::Top),
                  beside = int(EchoPosition::Pointer);
        const QPointF none(0, 0);
        // Bottom: the row 80 px above the bottom, 32 px left of the centre;
        // offsets as they always were, even past the edge.
        QTest::newRow("bottom") << kFullHd << bottom << Pointer() << none << 1.0
                                << QRectF(862, 924, 132, 76);
        QTest::newRow("bottom ignores the pointer") << kFullHd << bottom << Pointer(QPointF(10, 10))
                                                    << none << 1.0 << QRectF(862, 924, 132, 76);
        QTest::newRow("bottom offsets past the edge")
            << kFullHd << bottom << Pointer() << QPointF(0, -10) << 1.0
            << QRectF(862, 1084, 132, 76);
        // Top: 80 px below the top edge; offsets move it the same way.
        QTest::newRow("top") << kFullHd << top << Pointer() << none << 1.0
                             << QRectF(862, 80, 132, 76);
        QTest::newRow("top offsets 2,1")
            << kFullHd << top << Pointer() << QPointF(2, 1) << 1.0 << QRectF(894, 64, 132, 76);
        QTest::newRow("top offset down")
            << kFullHd << top << Pointer() << QPointF(0, -3) << 1.0 << QRectF(862, 128, 132, 76);
        QTest::newRow("top offset past the edge stays inside")
            << kFullHd << top << Pointer() << QPointF(0, 10) << 1.0 << QRectF(862, 0, 132, 76);
        QTest::newRow("top offset past the side stays inside")
            << kFullHd << top << Pointer() << QPointF(-100, 0) << 1.0 << QRectF(0, 80, 132, 76);
        QTest::newRow("top scale 2 about the centre")
            << kFullHd << top << Pointer() << none << 2.0 << QRectF(796, 42, 264, 152);
        QTest::newRow("top scale 3 raised stays inside")
            << kFullHd << top << Pointer() << QPointF(0, 2) << 3.0 << QRectF(730, 0, 396, 228);
        QTest::newRow("top of a larger monitor")
            << QSizeF(2560, 1440) << top << Pointer() << none << 1.0 << QRectF(1182, 80, 132, 76);
        // Beside the pointer: 24 px right of and below it, on the other side
        // where the monitor ends; offsets do not apply.
        QTest::newRow("pointer in the middle") << kFullHd << beside << Pointer(QPointF(500, 300))
                                               << none << 1.0 << QRectF(524, 324, 132, 76);
        QTest::newRow("pointer ignores offsets")
            << kFullHd << beside << Pointer(QPointF(500, 300)) << QPointF(5, -5) << 1.0
            << QRectF(524, 324, 132, 76);
        QTest::newRow("pointer just fitting on the right")
            << kFullHd << beside << Pointer(QPointF(1764, 300)) << none << 1.0
            << QRectF(1788, 324, 132, 76);
        QTest::newRow("pointer near the right edge")
            << kFullHd << beside << Pointer(QPointF(1900, 300)) << none << 1.0
            << QRectF(1744, 324, 132, 76);
        QTest::newRow("pointer near the left edge") << kFullHd << beside << Pointer(QPointF(3, 300))
                                                    << none << 1.0 << QRectF(27, 324, 132, 76);
        QTest::newRow("pointer near the top edge") << kFullHd << beside << Pointer(QPointF(500, 2))
                                                   << none << 1.0 << QRectF(524, 26, 132, 76);
        QTest::newRow("pointer near the bottom edge")
            << kFullHd << beside << Pointer(QPointF(500, 1070)) << none << 1.0
            << QRectF(524, 970, 132, 76);
        QTest::newRow("pointer in the top left corner")
            << kFullHd << beside << Pointer(QPointF(0, 0)) << none << 1.0
            << QRectF(24, 24, 132, 76);
        QTest::newRow("pointer in the top right corner")
            << kFullHd << beside << Pointer(QPointF(1919, 0)) << none << 1.0
            << QRectF(1763, 24, 132, 76);
        QTest::newRow("pointer in the bottom left corner")
            << kFullHd << beside << Pointer(QPointF(0, 1079)) << none << 1.0
            << QRectF(24, 979, 132, 76);
        QTest::newRow("pointer in the bottom right corner")
            << kFullHd << beside << Pointer(QPointF(1919, 1079)) << none << 1.0
            << QRectF(1763, 979, 132, 76);
        QTest::newRow("pointer with scale 2") << kFullHd << beside << Pointer(QPointF(500, 300))
                                              << none << 2.0 << QRectF(524, 324, 264, 152);
        QTest::newRow("pointer with scale 2 near the bottom right")
            << kFullHd << beside << Pointer(QPointF(1800, 1000)) << none << 2.0
            << QRectF(1512, 824, 264, 152);
        QTest::newRow("pointer on a larger monitor near its bottom")
            << QSizeF(2560, 1440) << beside << Pointer(QPointF(2000, 1400)) << none << 1.0
            << QRectF(2024, 1300, 132, 76);
        QTest::newRow("pointer fits on neither side: kept inside")
            << QSizeF(1920, 200) << beside << Pointer(QPointF(500, 100)) << none << 2.0
            << QRectF(524, 0, 264, 152);
        QTest::newRow("bubble larger than the monitor: its top left corner")
            << QSizeF(100, 50) << beside << Pointer(QPointF(50, 25)) << none << 1.0
            << QRectF(0, 0, 132, 76);
        QTest::newRow("pointer on another monitor: at the bottom")
            << kFullHd << beside << Pointer() << QPointF(2, 1) << 1.0 << QRectF(894, 908, 132, 76);
    }
    void placed() {
        QFETCH(QSizeF, page);
        QFETCH(int, position);
        QFETCH(Pointer, pointer);
        QFETCH(QPointF, offsets);
        QFETCH(double, scale);
        QFETCH(QRectF, drawn);
        const EchoAnchor anchor{EchoPosition(position), pointer};
        const BubblePlacement placed =
            placeEchoBubble(page, kText, anchor, offsets.x(), offsets.y(), scale);
        QCOMPARE(placed.drawnRect(), drawn);
        QCOMPARE(placed.scale, scale);
        if (EchoPosition(position) == EchoPosition::Bottom) {
            // Pixel for pixel what the echo always drew.
            QCOMPARE(placed, placeEchoBubble(page, kText, offsets.x(), offsets.y(), scale));
            return;
        }
        // Top and beside the pointer keep the bubble on its monitor when it fits there.
        if (drawn.width() <= page.width() && drawn.height() <= page.height())
            QVERIFY(QRectF(QPointF(0, 0), page).contains(placed.drawnRect()));
        // Beside the pointer, the bubble never covers it when there is room.
        if (pointer && page == kFullHd)
            QVERIFY(!placed.drawnRect().contains(*pointer));
    }

    // --- the bubble following the pointer on a page ------------------------------

    void followsThePointer() {
        PointerBubble moving(QPointF(100, 100));
        QVERIFY(moving.shown());
        QCOMPARE(moving.bubble->bubbleRect().topLeft(), QPointF(124, 124));
        const QRectF first = moving.bubble->bubbleRect();
        (void)moving.picture(); // the layers drawn at the first place

        // A move of whole pixels: the same bubble, elsewhere, in the next frame.
        moving.bubble->setPointer(QPointF(250, 230));
        QCOMPARE(moving.bubble->bubbleRect(), first.translated(150, 130));
        QTRY_COMPARE(moving.bubble->shownRect(),
                     first.translated(150, 130).toAlignedRect().adjusted(-1, -1, 1, 1));
        PointerBubble placed(QPointF(250, 230));
        QVERIFY(placed.shown());
        const QImage got = moving.picture();
        const QImage want = placed.picture();
        QCOMPARE(got.size(), want.size());
        const int worst = worstChannel(got, want);
        QVERIFY2(worst == 0, qPrintable(QString("channel off by %1").arg(worst)));
        // Nothing is left where it was.
        QCOMPARE(qAlpha(got.pixel(first.center().toPoint())), 0);

        // Near the page's right edge it turns to the pointer's left.
        moving.bubble->setPointer(QPointF(590, 130));
        QCOMPARE(moving.bubble->bubbleRect().right(), 590 - kEchoPointerGapPx);
        // On another board: the bottom place.
        moving.bubble->setPointer(std::nullopt);
        QCOMPARE(moving.bubble->bubbleRect().bottom(), 400 - kEchoRowBottomPx);
    }

    // A bubble that shows nothing notes the pointer without drawing a frame,
    // and shows its next text beside the pointer.
    void anEmptyBubbleOnlyNotesThePointer() {
        QWidget page;
        page.resize(600, 400);
        EchoBubble bubble(&page);
        EchoState state;
        state.position = EchoPosition::Pointer;
        bubble.setState(state);
        QTRY_VERIFY(!bubble.isAnimating());
        for (int x = 100; x < 140; ++x) {
            bubble.setPointer(QPointF(x, 200));
            QVERIFY(!bubble.isAnimating());
        }
        state.keys = {"KeyA"};
        bubble.setState(state);
        QCOMPARE(bubble.bubbleRect().topLeft(),
                 QPointF(139 + kEchoPointerGapPx, 200 + kEchoPointerGapPx));
        QVERIFY(bubble.isAnimating());
    }

    // In its place at the bottom or top the bubble does not follow the pointer.
    void stillInPlaceWithoutPointerPosition() {
        QWidget page;
        page.resize(600, 400);
        EchoBubble bubble(&page);
        EchoState state;
        state.keys = {"KeyA"};
        state.position = EchoPosition::Top;
        bubble.setState(state);
        const QRectF top = bubble.bubbleRect();
        QCOMPARE(top.top(), kEchoRowBottomPx);
        bubble.setPointer(QPointF(100, 100));
        QCOMPARE(bubble.bubbleRect(), top);
        // Its pointer was noted all the same.
        state.position = EchoPosition::Pointer;
        bubble.setState(state);
        QCOMPARE(bubble.bubbleRect().topLeft(), QPointF(124, 124));
    }
};

QTEST_MAIN(TestEchoPlacement)
#include "tst_echo_placement.moc"
