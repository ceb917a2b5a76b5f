// The sheet's white and black boards and its picture keys: which key does
// what, the board painted behind the strokes and kept through every switch,
// the picture of an opaque board without the tool bar, and Ctrl+S / Ctrl+C
// asking for a picture.

#include "pages/overlay/whiteboard/BoardBackground.h"
#include "pages/overlay/whiteboard/WhiteBoard.h"
#include "pages/overlay/whiteboard/WhiteBoardToolBar.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::BoardBackground)

namespace {

// A whiteboard on a translucent page of its own, as a motion board has it.
class Board {
public:
    Board() : page(std::make_unique<QWidget>()) {
        page->setAttribute(Qt::WA_TranslucentBackground);
        page->resize(900, 600);
        board = new WhiteBoard(page.get());
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            qWarning("page not exposed");
        board->setFocus();
    }

    std::unique_ptr<QWidget> page;
    WhiteBoard* board = nullptr;
};

void drawStroke(WhiteBoard* board, int y) {
    QTest::mousePress(board, Qt::LeftButton, {}, QPoint(100, y));
    for (int x = 120; x <= 400; x += 20)
        QTest::mouseEvent(QTest::MouseMove, board, Qt::NoButton, {}, QPoint(x, y));
    QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(400, y));
}

bool isRed(QColor c) {
    return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// What the sheet shows at a point, as the page paints it.
QColor shown(WhiteBoard* board, QPoint at) {
    return board->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
}

const QPoint kEmptySpot(700, 450);
constexpr int kStrokeY = 300;

} // namespace

class TestWhiteBoardBackground : public QObject {
    Q_OBJECT

private slots:
    void toggling_data() {
        QTest::addColumn<BoardBackground>("current");
        QTest::addColumn<BoardBackground>("pressed");
        QTest::addColumn<BoardBackground>("next");
        using B = BoardBackground;
        QTest::newRow("W on the sheet") << B::None << B::White << B::White;
        QTest::newRow("K on the sheet") << B::None << B::Black << B::Black;
        QTest::newRow("W again") << B::White << B::White << B::None;
        QTest::newRow("K again") << B::Black << B::Black << B::None;
        QTest::newRow("W while black") << B::Black << B::White << B::White;
        QTest::newRow("K while white") << B::White << B::Black << B::Black;
    }
    void toggling() {
        QFETCH(BoardBackground, current);
        QFETCH(BoardBackground, pressed);
        QFETCH(BoardBackground, next);
        QCOMPARE(toggledBackground(current, pressed), next);
    }

    void colours() {
        QCOMPARE(backgroundColour(BoardBackground::None), std::nullopt);
        QCOMPARE(backgroundColour(BoardBackground::White), QColor(Qt::white));
        QCOMPARE(backgroundColour(BoardBackground::Black), QColor(Qt::black));
    }

    void keys_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");
        const int sheet = int(KeyCommand::Kind::Sheet), none = int(KeyCommand::Kind::None);
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        QTest::newRow("W") << 0 << int(Qt::Key_W) << sheet << int(SheetAction::WhiteBackground);
        QTest::newRow("Shift+W (Caps)") << shift << int(Qt::Key_W) << sheet
                                        << int(SheetAction::WhiteBackground);
        QTest::newRow("K") << 0 << int(Qt::Key_K) << sheet << int(SheetAction::BlackBackground);
        QTest::newRow("Ctrl+S") << ctrl << int(Qt::Key_S) << sheet
                                << int(SheetAction::SavePicture);
        QTest::newRow("Ctrl+C") << ctrl << int(Qt::Key_C) << sheet
                                << int(SheetAction::CopyPicture);
        QTest::newRow("Ctrl+W") << ctrl << int(Qt::Key_W) << none << 0;
        QTest::newRow("Alt+K") << alt << int(Qt::Key_K) << none << 0;
        QTest::newRow("S") << 0 << int(Qt::Key_S) << none << 0;
        QTest::newRow("Ctrl+Shift+S") << (ctrl | shift) << int(Qt::Key_S) << none << 0;
        QTest::newRow("C") << 0 << int(Qt::Key_C) << none << 0;
    }
    void keys() {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(int, kind);
        QFETCH(int, action);
        const KeyCommand command =
            commandForKey(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key)));
        QCOMPARE(int(command.kind), kind);
        if (command.kind == KeyCommand::Kind::Sheet)
            QCOMPARE(int(command.sheetAction), action);
    }

    // The keys of the sheet are none of the tools' or the editing actions'.
    void sheetKeysAreFree() {
        const BoardControls& c = boardControls();
        for (const SheetKeyDescriptor& s : c.sheetKeys) {
            for (const ActionDescriptor& a : c.actions)
                QVERIFY(std::find(a.keys.begin(), a.keys.end(), s.key) == a.keys.end());
            for (int i = 0; i < int(c.tools.size()); ++i)
                QVERIFY(toolKey(i) != s.key);
        }
    }

    void wAndKPaintBehindTheStrokesAndKeepThem() {
        Board b;
        drawStroke(b.board, kStrokeY);
        const size_t items = b.board->history().items().size();
        QCOMPARE(shown(b.board, kEmptySpot).alpha(), 0);

        QTest::keyClick(b.board, Qt::Key_W);
        QCOMPARE(b.board->background(), BoardBackground::White);
        QCOMPARE(shown(b.board, kEmptySpot), QColor(Qt::white));
        QVERIFY(isRed(shown(b.board, QPoint(250, kStrokeY))));

        QTest::keyClick(b.board, Qt::Key_K); // black straight from white
        QCOMPARE(b.board->background(), BoardBackground::Black);
        QCOMPARE(shown(b.board, kEmptySpot), QColor(Qt::black));
        QVERIFY(isRed(shown(b.board, QPoint(250, kStrokeY))));

        QTest::keyClick(b.board, Qt::Key_W);
        QTest::keyClick(b.board, Qt::Key_W); // the same key again: the sheet
        QCOMPARE(b.board->background(), BoardBackground::None);
        QCOMPARE(shown(b.board, kEmptySpot).alpha(), 0);
        QVERIFY(isRed(shown(b.board, QPoint(250, kStrokeY))));
        QCOMPARE(b.board->history().items().size(), items);
        QVERIFY(b.board->history().canUndo());
    }

    void theBoardStaysThroughHiding() {
        Board b;
        QTest::keyClick(b.board, Qt::Key_K);
        b.board->hide();
        b.board->show();
        QCOMPARE(b.board->background(), BoardBackground::Black);
        QCOMPARE(shown(b.board, kEmptySpot), QColor(Qt::black));
    }

    // The picture of an opaque board: the board and the strokes, at full
    // size, without the tool bar over them.
    void pictureHoldsBoardAndStrokesOnly() {
        Board b;
        drawStroke(b.board, kStrokeY);
        QTest::keyClick(b.board, Qt::Key_K);
        const QImage picture = b.board->picture();
        QCOMPARE(picture.size(), b.board->size() * b.board->devicePixelRatioF());
        QCOMPARE(picture.pixelColor(kEmptySpot), QColor(Qt::black));
        QVERIFY(isRed(picture.pixelColor(250, kStrokeY)));
        const QPoint barCentre = b.board->toolBar()->geometry().center();
        QVERIFY(b.board->toolBar()->isVisible());
        QCOMPARE(picture.pixelColor(barCentre), QColor(Qt::black));
    }

    void ctrlSAndCtrlCAskForAPicture() {
        Board b;
        QSignalSpy asked(b.board, &WhiteBoard::pictureRequested);
        QTest::keyClick(b.board, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(b.board, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0][0].value<PictureDestination>(), PictureDestination::File);
        QCOMPARE(asked[1][0].value<PictureDestination>(), PictureDestination::Clipboard);

        // A held key asks once.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), true);
        QCoreApplication::sendEvent(b.board, &repeated);
        QCOMPARE(asked.size(), 2);

        // The help has every key while it is open.
        b.board->openHelp();
        QTest::keyClick(b.board, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(b.board, Qt::Key_W);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(b.board->background(), BoardBackground::None);
    }
};

QTEST_MAIN(TestWhiteBoardBackground)
#include "tst_whiteboard_background.moc"
