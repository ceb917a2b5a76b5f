// A transparent window whose content draws nothing shows without a frame:
// neither its first show nor an exposure paints it, and what its content
// draws later is painted alone. Content that draws is painted whole, as Qt
// paints any window.

#include "platform/common/ClearFirstFrame.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace tovik;

namespace {

class Layer : public QWidget {
public:
    using QWidget::QWidget;
    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        ++paints;
        QPainter(this).fillRect(event->rect(), QColor(40, 90, 200));
    }
};

struct Board {
    QWidget window;
    Layer* layer;
    bool blank = true;
    ClearFirstFrame* frames;

    Board() {
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(640, 480);
        window.winId();
        frames = new ClearFirstFrame(&window, [this] { return blank; });
        layer = new Layer(&window);
        layer->setGeometry(window.rect());
    }

    void show() {
        window.show();
        frames->shown(); // as the host window does once shown
    }
};

} // namespace

class TestClearFirstFrame : public QObject {
    Q_OBJECT

private slots:
    void blankWindowShowsWithoutAFrame() {
        Board board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        QTest::qWait(100);
        QCOMPARE(board.layer->paints, 0);
        QCOMPARE(board.frames->clearExposures(), 1);
        // The store already has the window's size: a later mark is painted alone.
        QCOMPARE(board.window.backingStore()->size(), board.window.size());

        const QRect mark(100, 80, 40, 30);
        board.layer->update(mark);
        QTRY_COMPARE(board.layer->paints, 1);
        QCOMPARE(board.layer->painted, QRegion(mark));
    }

    void windowWhoseContentDrawsIsPaintedWhole() {
        Board board;
        board.blank = false;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        QTRY_VERIFY(board.layer->paints > 0);
        QCOMPARE(board.layer->painted, QRegion(board.window.rect()));
        QCOMPARE(board.frames->clearExposures(), 0);
    }

    // Once something was drawn after a clear exposure, an exposure of a
    // content that draws repaints the whole window: the store holds only
    // what was painted since.
    void laterExposureOfDrawingContentIsPaintedWhole() {
        Board board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        QTest::qWait(50);
        QCOMPARE(board.layer->paints, 0);

        board.blank = false;
        board.window.hide();
        board.layer->painted = QRegion();
        board.window.show();
        board.frames->shown();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        QTRY_COMPARE(board.layer->painted, QRegion(board.window.rect()));
    }

    // Shown again while its content still draws nothing: no frame either.
    void blankWindowShownAgainStaysWithoutAFrame() {
        Board board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        board.window.hide();
        board.window.show();
        board.frames->shown();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        QTest::qWait(100);
        QCOMPARE(board.frames->clearExposures(), 2);
    }
};

QTEST_MAIN(TestClearFirstFrame)
#include "tst_clear_first_frame.moc"
