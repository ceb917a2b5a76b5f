// The whiteboard as the page uses it: keys sent to the widget, strokes drawn
// with the mouse and read back from its pixels, the tool bar, the dialog and
// the help view, and the drawing kept across hiding and language switches.

#include "fakes/WhiteBoardPage.h"
#include "pages/overlay/whiteboard/ClearConfirmation.h"
#include "pages/overlay/whiteboard/ShortcutHelp.h"
#include "pages/overlay/whiteboard/WhiteBoard.h"
#include "pages/overlay/whiteboard/WhiteBoardToolBar.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tovik;

namespace {

using Board = WhiteBoardPage;

Board makeBoard(QSize size = QSize(900, 600)) {
    return makeWhiteBoardPage(size);
}

void drag(QWidget* widget, QList<QPoint> points, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(widget, Qt::LeftButton, modifiers, points.takeFirst());
    for (const QPoint& p : points)
        QTest::mouseEvent(QTest::MouseMove, widget, Qt::NoButton, modifiers, p);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, points.back());
}

void drawStroke(WhiteBoard* board, int y) {
    drag(board, {QPoint(100, y), QPoint(200, y), QPoint(300, y + 10)});
}

bool isRed(QColor c) {
    return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

void sendKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w, key, modifiers);
}

} // namespace

class TestWhiteBoardWidget : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheRedPenAndFillsItsPage() {
        Board b = makeBoard();
        QCOMPARE(b.board->geometry(), b.page->rect());
        QCOMPARE(b.board->tool(), Tool::Pen);
        QCOMPARE(boardControls().colours[size_t(b.board->colourIndex())].rgb, QRgb(0xffff0000));
        QCOMPARE(b.board->interfaceLanguage(), QStringLiteral("en"));
        QVERIFY(b.board->toolBar()->toolButton(0)->isChecked());
        QVERIFY(b.board->toolBar()->colourButton(0)->isChecked());
        b.page->resize(1000, 700);
        QCOMPARE(b.board->geometry(), QRect(0, 0, 1000, 700));
    }

    void strokeShowsRedAlongItsLineAndNothingElsewhere() {
        Board b = makeBoard();
        const int y = 400;
        QList<QPoint> line;
        for (int x = 100; x <= 600; x += 20)
            line << QPoint(x, y);
        drag(b.board, line);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QCOMPARE(b.board->tool(), Tool::Pen); // still the pen after the stroke

        const QImage image = b.board->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), b.board->size() * b.board->devicePixelRatioF());
        for (int x = 100; x <= 600; x += 5)
            QVERIFY2(isRed(image.pixelColor(x, y)), qPrintable(QString::number(x)));
        const QRect bar = b.board->toolBar()->geometry();
        for (int py = 0; py < image.height(); py += 3) {
            for (int px = 0; px < image.width(); px += 3) {
                if (bar.contains(px, py) || (std::abs(py - y) <= 6 && px >= 94 && px <= 606))
                    continue;
                if (qAlpha(image.pixel(px, py)) != 0)
                    QFAIL(qPrintable(QStringLiteral("ink at %1, %2").arg(px).arg(py)));
            }
        }
    }

    void aClickWithThePenLeavesADot() {
        Board b = makeBoard();
        QTest::mouseClick(b.board, Qt::LeftButton, {}, QPoint(250, 250));
        QCOMPARE(b.board->history().items().size(), size_t(1));
        const QImage image = b.board->grab().toImage();
        QVERIFY(isRed(image.pixelColor(250, 250)));
        QCOMPARE(qAlpha(image.pixel(256, 250)), 0); // a 4 px disc
    }

    void drawingSurvivesHidingAndEachBoardHasItsOwn() {
        Board one = makeBoard();
        Board two = makeBoard();
        drawStroke(one.board, 300);
        one.page->hide();
        one.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(one.page.get()));
        QCOMPARE(one.board->history().items().size(), size_t(1));
        QVERIFY(isRed(one.board->grab().toImage().pixelColor(200, 300)));
        QCOMPARE(two.board->history().items().size(), size_t(0));
        QCOMPARE(qAlpha(two.board->grab().toImage().pixel(200, 300)), 0);
    }

    void altQThenEnterClears() {
        Board b = makeBoard();
        drawStroke(b.board, 300);
        drawStroke(b.board, 350);
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(b.board->isClearConfirmationOpen());
        QVERIFY(!b.board->clearConfirmation()->title().isEmpty());
        QCOMPARE(b.board->history().items().size(), size_t(2)); // nothing yet
        sendKey(b.board, Qt::Key_Return);
        QVERIFY(!b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->history().items().size(), size_t(0));
        QCOMPARE(qAlpha(b.board->grab().toImage().pixel(200, 300)), 0);
        // Ctrl+Z brings everything back.
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(2));
        QVERIFY(isRed(b.board->grab().toImage().pixelColor(200, 300)));
    }

    void altQThenEscapeKeeps() {
        Board b = makeBoard();
        drawStroke(b.board, 300);
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(b.board->isClearConfirmationOpen());
        // Keys other than Enter and Escape do nothing while it asks.
        sendKey(b.board, Qt::Key_4);
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->tool(), Tool::Pen);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        sendKey(b.board, Qt::Key_Escape);
        QVERIFY(!b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QVERIFY(isRed(b.board->grab().toImage().pixelColor(200, 300)));
    }

    void dialogButtonsWorkWithTheMouse_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("clear") << true;
        QTest::newRow("cancel") << false;
    }
    void dialogButtonsWorkWithTheMouse() {
        QFETCH(bool, confirm);
        Board b = makeBoard();
        drawStroke(b.board, 300);
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        ClearConfirmation* dialog = b.board->clearConfirmation();
        QAbstractButton* button = confirm ? dialog->confirmButton() : dialog->cancelButton();
        QVERIFY(button->isVisible());
        QVERIFY(dialog->cardRect().contains(button->geometry()));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->history().items().size(), size_t(confirm ? 0 : 1));
        QCOMPARE(b.page->focusWidget(), b.board); // the sheet keeps the keys
    }

    void clickBesideTheDialogCancelsAndDrawsNothing() {
        Board b = makeBoard();
        drawStroke(b.board, 300);
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        ClearConfirmation* dialog = b.board->clearConfirmation();
        const QPoint beside(20, b.board->height() - 20);
        QVERIFY(!dialog->cardRect().contains(beside));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, beside);
        QVERIFY(!b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->history().items().size(), size_t(1));
    }

    void altQOnAnEmptySheetAsksNothing() {
        Board b = makeBoard();
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!b.board->isClearConfirmationOpen());
        QVERIFY(!b.board->toolBar()->actionButton(BoardAction::Clear)->isEnabled());
    }

    void questionMarkOpensAndClosesHelp_data() {
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<int>("closeModifiers");
        QTest::newRow("closed with ?") << int(Qt::Key_Question) << int(Qt::ShiftModifier);
        QTest::newRow("closed with Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("closed with Shift+/") << int(Qt::Key_Slash) << int(Qt::ShiftModifier);
    }
    void questionMarkOpensAndClosesHelp() {
        QFETCH(int, closeKey);
        QFETCH(int, closeModifiers);
        Board b = makeBoard();
        drawStroke(b.board, 300);
        QTest::keyClick(b.board, '?');
        QVERIFY(b.board->isHelpOpen());
        QCOMPARE(b.board->shortcutHelp()->sections().size(), 4);
        // Tool keys do nothing while the help is up.
        sendKey(b.board, Qt::Key_3);
        QCOMPARE(b.board->tool(), Tool::Pen);
        sendKey(b.board, Qt::Key(closeKey), Qt::KeyboardModifiers(closeModifiers));
        QVERIFY(!b.board->isHelpOpen());
        QCOMPARE(b.board->history().items().size(), size_t(1));
    }

    // Escape closes what is open on the sheet first; with nothing open it asks
    // to leave drawing mode, once per press.
    void escapeLeavesOnlyWhenNothingIsOpen_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("leaveRequests");
        QTest::newRow("nothing open") << "nothing" << 1;
        QTest::newRow("help open") << "help" << 0;
        QTest::newRow("clear confirmation open") << "confirmation" << 0;
        QTest::newRow("a text being typed") << "text" << 0;
        QTest::newRow("in the middle of a stroke") << "stroke" << 1;
    }
    void escapeLeavesOnlyWhenNothingIsOpen() {
        QFETCH(QString, open);
        QFETCH(int, leaveRequests);
        Board b = makeBoard();
        drawStroke(b.board, 300);
        if (open == "help") {
            QTest::keyClick(b.board, '?');
        } else if (open == "confirmation") {
            sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        } else if (open == "text") {
            sendKey(b.board, Qt::Key_T);
            QTest::mouseClick(b.board, Qt::LeftButton, {}, QPoint(400, 400));
            QTest::keyClicks(b.board, "hi");
            QVERIFY(b.board->isTyping());
        } else if (open == "stroke") {
            QTest::mousePress(b.board, Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseEvent(QTest::MouseMove, b.board, Qt::NoButton, {}, QPoint(200, 150));
        }
        QSignalSpy leave(b.board, &WhiteBoard::leaveRequested);
        sendKey(b.board, Qt::Key_Escape);
        QCOMPARE(leave.size(), leaveRequests);
        QVERIFY(!b.board->isHelpOpen());
        QVERIFY(!b.board->isClearConfirmationOpen());
        QVERIFY(!b.board->isTyping());
        // What was drawn stays: a stroke cut by Escape is kept, as at any command.
        QCOMPARE(b.board->history().items().size(),
                 size_t(open == "text" || open == "stroke" ? 2 : 1));
    }

    void theHelpNamesTheDrawingShortcutAndEscape() {
        Board b = makeBoard();
        b.board->setLanguage("de-DE");
        b.board->setDrawingShortcut("Ctrl+Shift+D");
        const HelpRow leave = b.board->shortcutHelp()->sections().back().rows.front();
        QCOMPARE(leave.description, QStringLiteral("Zeichenmodus verlassen"));
        QCOMPARE(leave.keys, QStringList({"Strg+Umschalt+D", "Esc"}));
    }

    void helpCloseButtonAndToolBarButtonOpenIt() {
        Board b = makeBoard();
        QTest::mouseClick(b.board->toolBar()->actionButton(BoardAction::Help), Qt::LeftButton);
        QVERIFY(b.board->isHelpOpen());
        QTest::mouseClick(b.board->shortcutHelp()->closeButton(), Qt::LeftButton);
        QVERIFY(!b.board->isHelpOpen());
    }

    void digitsPickToolsInToolBarOrder_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tool");
        QTest::newRow("1 pen") << int(Qt::Key_1) << int(Tool::Pen);
        QTest::newRow("2 highlighter") << int(Qt::Key_2) << int(Tool::Highlighter);
        QTest::newRow("3 eraser") << int(Qt::Key_3) << int(Tool::Eraser);
        QTest::newRow("4 line") << int(Qt::Key_4) << int(Tool::Line);
        QTest::newRow("5 arrow") << int(Qt::Key_5) << int(Tool::Arrow);
        QTest::newRow("6 rectangle") << int(Qt::Key_6) << int(Tool::Rectangle);
        QTest::newRow("7 ellipse") << int(Qt::Key_7) << int(Tool::Ellipse);
        QTest::newRow("8 laser") << int(Qt::Key_8) << int(Tool::Laser);
    }
    void digitsPickToolsInToolBarOrder() {
        QFETCH(int, key);
        QFETCH(int, tool);
        Board b = makeBoard();
        sendKey(b.board, Qt::Key_7); // start away from the default
        sendKey(b.board, Qt::Key(key));
        QCOMPARE(int(b.board->tool()), tool);
        const int index = key - Qt::Key_1;
        QVERIFY(b.board->toolBar()->toolButton(index)->isChecked());
        QVERIFY(b.board->toolBar()->toolButton(index)->toolTip().endsWith(
            QStringLiteral("(%1)").arg(index + 1)));
        sendKey(b.board, Qt::Key_0); // no tool has 0: nothing changes
        QCOMPARE(int(b.board->tool()), tool);
    }

    void undoRedoKeys() {
        Board b = makeBoard();
        drawStroke(b.board, 200);
        drawStroke(b.board, 300);
        QCOMPARE(b.board->history().items().size(), size_t(2));
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QCOMPARE(qAlpha(b.board->grab().toImage().pixel(200, 300)), 0);
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.board->history().items().size(), size_t(2));
        QVERIFY(isRed(b.board->grab().toImage().pixelColor(200, 300)));
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(0));
        sendKey(b.board, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QVERIFY(isRed(b.board->grab().toImage().pixelColor(200, 200)));
        QVERIFY(b.board->toolBar()->actionButton(BoardAction::Redo)->isEnabled());
        drawStroke(b.board, 400); // a new stroke drops what could be redone
        QVERIFY(!b.board->toolBar()->actionButton(BoardAction::Redo)->isEnabled());
        sendKey(b.board, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(2));
    }

    void shiftConstrainsShapes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<QPointF>("stored");
        QTest::newRow("line snaps flat") << int(Qt::Key_4) << QPoint(400, 310) << QPointF(400, 300);
        QTest::newRow("arrow snaps diagonal")
            << int(Qt::Key_5) << QPoint(390, 500) << QPointF(395, 495);
        QTest::newRow("rectangle squares")
            << int(Qt::Key_6) << QPoint(400, 340) << QPointF(400, 500);
        QTest::newRow("ellipse circles") << int(Qt::Key_7) << QPoint(250, 500) << QPointF(400, 500);
    }
    void shiftConstrainsShapes() {
        QFETCH(int, key);
        QFETCH(QPoint, end);
        QFETCH(QPointF, stored);
        Board b = makeBoard();
        sendKey(b.board, Qt::Key(key));
        drag(b.board, {QPoint(200, 300), QPoint(300, 320), end}, Qt::ShiftModifier);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        const SheetItem& item = b.board->history().items().front();
        QCOMPARE(item.points.front(), QPointF(200, 300));
        QVERIFY2(
            QLineF(item.points.back(), stored).length() < 1e-9,
            qPrintable(
                QStringLiteral("%1, %2").arg(item.points.back().x()).arg(item.points.back().y())));
        // Without Shift the shape goes where the pointer went.
        drag(b.board, {QPoint(200, 300), end});
        QCOMPARE(b.board->history().items().back().points.back(), QPointF(end));
    }

    // Shift pressed and let go while the button is held moves the shape's end
    // at once, without waiting for the pointer to move.
    void shiftDuringTheDragReshapesAtOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPointF>("snapped");
        QTest::newRow("line") << int(Qt::Key_4) << QPointF(400, 300);
        QTest::newRow("rectangle") << int(Qt::Key_6) << QPointF(400, 500);
    }
    void shiftDuringTheDragReshapesAtOnce() {
        QFETCH(int, key);
        QFETCH(QPointF, snapped);
        Board b = makeBoard();
        sendKey(b.board, Qt::Key(key));
        const QPoint start(200, 300);
        const QPoint end(400, 320);
        QTest::mousePress(b.board, Qt::LeftButton, {}, start);
        QTest::mouseEvent(QTest::MouseMove, b.board, Qt::NoButton, {}, end);
        const auto liveEnd = [&] { return b.board->canvas().live()->points.back(); };
        QCOMPARE(liveEnd(), QPointF(end));
        QTest::keyPress(b.board, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(liveEnd(), snapped);
        QTest::keyRelease(b.board, Qt::Key_Shift, Qt::NoModifier);
        QCOMPARE(liveEnd(), QPointF(end));
        QTest::mouseRelease(b.board, Qt::LeftButton, {}, end);
        QCOMPARE(b.board->history().items().back().points.back(), QPointF(end));
    }

    // The pointer shows the tool: a ring the eraser's size, the laser's dot in
    // its colour, an I-beam for text, a cross for the rest.
    void cursorShowsTheTool_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("drawn");
        for (size_t i = 0; i < boardControls().tools.size(); ++i) {
            const Tool tool = boardControls().tools[i].tool;
            const bool drawn = tool == Tool::Eraser || tool == Tool::Laser || tool == Tool::Text;
            QTest::newRow(boardControls().tools[i].textKey) << int(i) << drawn;
        }
    }
    void cursorShowsTheTool() {
        QFETCH(int, tool);
        QFETCH(bool, drawn);
        Board b = makeBoard();
        b.board->pickTool(tool);
        const QCursor cursor = b.board->cursor();
        QCOMPARE(cursor.shape(), drawn ? Qt::BitmapCursor : Qt::CrossCursor);
        if (drawn)
            QVERIFY(!cursor.pixmap().isNull());
    }

    void eraserCursorIsARingTheEraserSize() {
        Board b = makeBoard();
        b.board->pickTool(toolIndex(Tool::Eraser));
        int lastSide = 0;
        for (size_t w = 0; w < boardControls().widths.size(); ++w) {
            b.board->pickWidth(int(w));
            const QCursor cursor = b.board->cursor();
            const QImage ring = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            const int side = ring.width();
            QCOMPARE(ring.height(), side);
            QVERIFY(side > lastSide); // a wider eraser, a wider ring
            lastSide = side;
            QCOMPARE(cursor.hotSpot(), QPoint(side / 2, side / 2));
            const int radius = qRound(eraserRadius(boardControls().widths[w].penPx));
            const QPoint centre(side / 2, side / 2);
            QCOMPARE(ring.pixelColor(centre).alpha(), 0);
            QVERIFY(ring.pixelColor(centre + QPoint(radius, 0)).alpha() > 100);
            QVERIFY(ring.pixelColor(centre - QPoint(0, radius)).alpha() > 100);
        }
    }

    void laserCursorIsADotInTheLaserColour() {
        Board b = makeBoard();
        b.board->pickTool(toolIndex(Tool::Laser));
        for (size_t c = 0; c < boardControls().colours.size(); ++c) {
            b.board->pickColour(int(c));
            const QCursor cursor = b.board->cursor();
            const QImage dot = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            const QPoint centre = cursor.hotSpot();
            QCOMPARE(centre, QPoint(dot.width() / 2, dot.height() / 2));
            QCOMPARE(dot.pixel(centre), boardControls().colours[c].rgb | 0xff000000u);
        }
    }

    void eraserRemovesWholeItemsInOneStep() {
        Board b = makeBoard();
        drawStroke(b.board, 200);
        drawStroke(b.board, 300);
        sendKey(b.board, Qt::Key_6);
        drag(b.board, {QPoint(500, 100), QPoint(700, 250)});
        QCOMPARE(b.board->history().items().size(), size_t(3));
        sendKey(b.board, Qt::Key_3);
        QCOMPARE(b.board->tool(), Tool::Eraser);
        // One drag down across both strokes, missing the rectangle.
        drag(b.board, {QPoint(150, 150), QPoint(150, 250), QPoint(150, 350)});
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QCOMPARE(b.board->history().items().front().kind, ItemKind::Rectangle);
        QCOMPARE(qAlpha(b.board->grab().toImage().pixel(250, 300)), 0);
        sendKey(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(3));
    }

    void laserLeavesNoItem() {
        Board b = makeBoard();
        sendKey(b.board, Qt::Key_8);
        drag(b.board, {QPoint(100, 300), QPoint(200, 300), QPoint(300, 300)});
        QCOMPARE(b.board->history().items().size(), size_t(0));
        QVERIFY(!b.board->toolBar()->actionButton(BoardAction::Undo)->isEnabled());
        // Its trail is drawn for now, though.
        QVERIFY(qAlpha(b.board->grab().toImage().pixel(200, 300)) > 0);
    }

    void highlighterDrawsUnderThePen() {
        Board b = makeBoard();
        drag(b.board, {QPoint(100, 300), QPoint(300, 300), QPoint(500, 300)});
        sendKey(b.board, Qt::Key_2);
        b.board->pickColour(3); // yellow
        drag(b.board, {QPoint(300, 200), QPoint(300, 300), QPoint(300, 400)});
        const QImage image = b.board->grab().toImage();
        QVERIFY(isRed(image.pixelColor(300, 300)));
        const QColor wash = image.pixelColor(300, 250);
        QVERIFY(wash.alpha() > 60 && wash.alpha() < 140);
        QVERIFY(wash.green() > 150 && wash.blue() < 60);
    }

    void toolBarSitsAtTheTopCentreClearOfTheNotice() {
        Board b = makeBoard(QSize(1920, 1080));
        const QRect bar = b.board->toolBar()->geometry();
        QVERIFY(bar.top() >= 0 && bar.bottom() < 80);
        QVERIFY(std::abs(bar.center().x() - 960) <= 1);
        QVERIFY(bar.right() < 1920 - kNoticeReservePx);
        QVERIFY(b.board->toolBar()->isVisible());

        b.page->resize(1400, 800); // narrower: pushed left to stay clear of the notice
        const QRect pushed = b.board->toolBar()->geometry();
        QVERIFY(pushed.center().x() < 700);
        QVERIFY(pushed.right() <= 1400 - kNoticeReservePx + 6);
        QVERIFY(pushed.left() >= 0 && pushed.top() < 10);

        b.page->resize(900, 700); // too narrow for both: below the notice
        const QRect below = b.board->toolBar()->geometry();
        QVERIFY(std::abs(below.center().x() - 450) <= 1);
        QVERIFY(below.top() + 6 > kNoticeBottomPx);
    }

    void toolBarPositions_data() {
        QTest::addColumn<QSize>("board");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("wide board: centred")
            << QSize(1920, 1080) << QSize(700, 50) << QPoint(610, 4);
        QTest::newRow("narrower: moved left")
            << QSize(1280, 800) << QSize(700, 50) << QPoint(246, 4);
        QTest::newRow("just fits beside the notice")
            << QSize(1052, 800) << QSize(700, 50) << QPoint(18, 4);
        QTest::newRow("too narrow: below the notice")
            << QSize(800, 600) << QSize(700, 50) << QPoint(50, 80);
    }
    void toolBarPositions() {
        QFETCH(QSize, board);
        QFETCH(QSize, bar);
        QFETCH(QPoint, position);
        QCOMPARE(toolBarPosition(board, bar), position);
    }

    void languageSwitchesTheInterfaceAndKeepsTheDrawing() {
        Board b = makeBoard();
        drawStroke(b.board, 300);
        QAbstractButton* pen = b.board->toolBar()->toolButton(0);
        QCOMPARE(pen->toolTip(), QStringLiteral("Pen (1)"));
        b.board->setLanguage("de-DE");
        QCOMPARE(b.board->interfaceLanguage(), QStringLiteral("de-DE"));
        QCOMPARE(pen->toolTip(), QStringLiteral("Stift (1)"));
        QCOMPARE(b.board->toolBar()->actionButton(BoardAction::Redo)->toolTip(),
                 QStringLiteral("Wiederholen (Strg+Umschalt+Z / Strg+Y)"));
        QCOMPARE(b.board->clearConfirmation()->title(), QStringLiteral("Alles löschen?"));
        QCOMPARE(b.board->shortcutHelp()->title(), QStringLiteral("Tastenkürzel"));
        b.board->setLanguage("zh-TW");
        QCOMPARE(b.board->interfaceLanguage(), QStringLiteral("en"));
        QCOMPARE(pen->toolTip(), QStringLiteral("Pen (1)"));
        b.board->setLanguage("ja-JP");
        QCOMPARE(pen->toolTip(), QStringLiteral("ペン（1）"));
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QVERIFY(isRed(b.board->grab().toImage().pixelColor(200, 300)));
    }

    void openDialogFollowsTheLanguage() {
        Board b = makeBoard();
        drawStroke(b.board, 300);
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        b.board->setLanguage("fr-FR");
        QVERIFY(b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->clearConfirmation()->confirmButton()->text(), QStringLiteral("Effacer"));
        QVERIFY(b.board->clearConfirmation()->message().contains(QStringLiteral("Ctrl+Z")));
    }

    void hidingClosesTheDialogAndFinishesTheStroke() {
        Board b = makeBoard();
        QTest::mousePress(b.board, Qt::LeftButton, {}, QPoint(100, 300));
        QTest::mouseMove(b.board, QPoint(200, 300));
        b.page->hide(); // the release never comes
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QTest::mouseRelease(b.board, Qt::LeftButton, {}, QPoint(200, 300));
        b.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.page.get()));
        sendKey(b.board, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(b.board->isClearConfirmationOpen());
        b.page->hide();
        b.page->show();
        QVERIFY(!b.board->isClearConfirmationOpen());
        QCOMPARE(b.board->history().items().size(), size_t(1));
    }

    void toolBarClicksPickAndDrawNothing() {
        Board b = makeBoard();
        WhiteBoardToolBar* bar = b.board->toolBar();
        QTest::mouseClick(bar->toolButton(3), Qt::LeftButton);
        QCOMPARE(b.board->tool(), Tool::Line);
        QTest::mouseClick(bar->colourButton(5), Qt::LeftButton);
        QCOMPARE(b.board->colourIndex(), 5);
        QTest::mouseClick(bar->widthButton(2), Qt::LeftButton);
        QCOMPARE(b.board->widthIndex(), 2);
        QVERIFY(bar->widthButton(2)->isChecked() && !bar->widthButton(1)->isChecked());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(b.board->history().items().size(), size_t(0));
        // Buttons never take the focus from the sheet.
        QCOMPARE(bar->toolButton(3)->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestWhiteBoardWidget)
#include "tst_whiteboard_widget.moc"
