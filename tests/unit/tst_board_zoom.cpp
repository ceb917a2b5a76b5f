// A board's zoom from the request to the first frame: the key echo is left
// out of the page's frames, the screen is taken only once the window says
// the screen shows the page without it (or after the fixed frames where it
// cannot tell), the echo comes back with the picture, and the board takes
// clicks and keys once the first frame is painted.

#include "fakes/FakeWindowHost.h"

#include "core/ScreenShownWatch.h"
#include "core/bus/HostBus.h"
#include "core/bus/ZoomMessages.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/overlay/Notice.h"
#include "pages/overlay/zoom/BoardZoom.h"
#include "pages/overlay/zoom/StillZoom.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTest>

using namespace tovik;

namespace {

// A layer over the page that counts its paints.
class CountingLayer : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), QColor(16, 48, 80, 200));
    }
};

// The test says when the screen shows the change.
struct HeldWatch : ScreenShownWatch {
    void whenShown(const QRegion& a, int latest, std::function<void()> then) override {
        area = a;
        latestMs = latest;
        shown = std::move(then);
    }
    QRegion area;
    int latestMs = 0;
    std::function<void()> shown;
};

class WatchedWindow : public FakeWindow {
public:
    using FakeWindow::FakeWindow;
    bool tells = true; // whether the platform can tell
    HeldWatch* watch = nullptr;

    std::unique_ptr<ScreenShownWatch> watchScreen() override {
        if (!tells)
            return nullptr;
        auto made = std::make_unique<HeldWatch>();
        watch = made.get();
        return made;
    }
};

struct Board {
    Board() : window(QStringLiteral("motion-board-0")), notice(&page), bubble(&page) {
        page.resize(200, 100);
        bubble.setGeometry(page.rect()); // the echo's layer covers the page
        bus.registerCommand(commands::grabBoardScreen, {},
                            [this](const BoardScreenRequest&) -> Result<BoardScreen> {
                                ++grabs;
                                bubblePaintsAtGrab = bubble.paints;
                                QImage picture(200, 100, QImage::Format_RGB32);
                                picture.fill(QColor(0, 192, 0));
                                return BoardScreen{picture};
                            });
        BoardZoom::Hooks hooks;
        hooks.pointer = [] { return QPointF(100, 50); };
        hooks.chrome = [this] {
            return QList<BoardZoom::Chrome>{{&bubble, QRect(60, 70, 80, 20)}};
        };
        hooks.entered = [this] { ++entered; };
        hooks.left = [] {};
        hooks.sheetMade = [](WhiteBoard&) {};
        zoom = std::make_unique<BoardZoom>(bus, window, page, notice, std::move(hooks));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(bubble.paints > 0);
    }

    HostBus bus;
    WatchedWindow window;
    QWidget page;
    Notice notice;
    CountingLayer bubble;
    std::unique_ptr<BoardZoom> zoom;
    int grabs = 0;
    int bubblePaintsAtGrab = -1;
    int entered = 0;
};

} // namespace

class TestBoardZoom : public QObject {
    Q_OBJECT

private slots:
    void theScreenIsTakenOnceItShowsThePageWithoutItsEcho() {
        Board board;
        const int before = board.bubble.paints;
        board.zoom->zoomIn();
        QVERIFY(board.window.watch);
        // The page was painted over the echo's area, without the echo.
        QCOMPARE(board.bubble.paints, before);
        QCOMPARE(board.window.watch->area, QRegion(QRect(60, 70, 80, 20)));
        QCOMPARE(board.window.watch->latestMs,
                 BoardZoom::kSettleFrames * frameIntervalMs(&board.page));
        board.page.update(); // a frame meanwhile leaves it out too
        QTest::qWait(50);
        QCOMPARE(board.bubble.paints, before);
        QCOMPARE(board.grabs, 0);

        board.window.watch->shown();
        QCOMPARE(board.grabs, 1);
        QCOMPARE(board.bubblePaintsAtGrab, before);
        // With the picture the echo shows again, over the zoom.
        QTRY_VERIFY(board.bubble.paints > before);
        QVERIFY(board.zoom->view().isShowing());
    }

    void theBoardTakesClicksAndKeysOnceTheFirstFrameIsPainted() {
        Board board;
        board.zoom->zoomIn();
        board.window.watch->shown();
        QCOMPARE(board.grabs, 1);
        QCOMPARE(board.entered, 0); // the first frame comes first
        QTRY_COMPARE(board.entered, 1);
        QTest::qWait(50);
        QCOMPARE(board.entered, 1);
    }

    void leavingBeforeTheScreenIsTakenShowsTheEchoAgainAndTakesNothing() {
        Board board;
        const int before = board.bubble.paints;
        board.zoom->zoomIn();
        HeldWatch* watch = board.window.watch;
        std::function<void()> shown = watch->shown;
        board.zoom->zoomOut();
        QTRY_VERIFY(board.bubble.paints > before);
        shown(); // told late: nothing is taken
        QCOMPARE(board.grabs, 0);
        QVERIFY(!board.zoom->isZoomed());
        QCOMPARE(board.entered, 0);
    }

    void whereTheWindowCannotTellTheFixedFramesAreWaited() {
        Board board;
        board.window.tells = false;
        QElapsedTimer clock;
        clock.start();
        board.zoom->zoomIn();
        QCOMPARE(board.grabs, 0);
        QTRY_COMPARE(board.grabs, 1);
        QVERIFY(clock.elapsed() >= BoardZoom::kSettleFrames * frameIntervalMs(&board.page) - 1);
    }

    void withNoEchoShowingTheScreenIsTakenAtOnce() {
        Board board;
        board.bubble.hide();
        BoardZoom zoom(board.bus, board.window, board.page, board.notice,
                       {[] { return QPointF(); }, [] { return QList<BoardZoom::Chrome>{}; },
                        [] {}, [] {}, [](WhiteBoard&) {}});
        zoom.zoomIn();
        QCOMPARE(board.grabs, 1);
        QVERIFY(!board.window.watch);
    }
};

QTEST_MAIN(TestBoardZoom)
#include "tst_board_zoom.moc"
