// Text on the sheet: where a text's lines go and what it paints, what keys
// and an input method do to it, and the text tool as the page uses it: typed
// letters and digits go into the text instead of picking tools, the finished
// text is one step to undo and redo, and a cleared sheet comes back on undo.

#include "fakes/WhiteBoardPage.h"
#include "pages/overlay/whiteboard/EraserHit.h"
#include "pages/overlay/whiteboard/HelpContent.h"
#include "pages/overlay/whiteboard/SheetText.h"
#include "pages/overlay/whiteboard/ShortcutHelp.h"
#include "pages/overlay/whiteboard/TextTyping.h"
#include "pages/overlay/whiteboard/WhiteBoardToolBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>

using namespace tovik;

namespace {

SheetItem textItem(const QString& text, QPointF origin = {100, 100}, qreal pixelSize = 32) {
    SheetItem item;
    item.kind = ItemKind::Text;
    item.width = pixelSize;
    item.points = {origin};
    item.text = text;
    finishItem(item);
    return item;
}

// Where the item leaves any ink, painted alone on a clear image.
QRect inkOf(const SheetItem& item, QSize size = {900, 600}) {
    // Ink beyond these edges is lost, so an item has to lie well inside the image for the returned
    // rectangle to be its full extent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels. Without this fill, leftover memory
    // would count as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintText(painter, item);
    painter.end();
    // Starts as a null rectangle. Uniting with a null rectangle gives the other one, so the first
    // inked pixel sets it and later ones stretch it. If nothing was painted it stays empty, which
    // callers can test for.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Faint antialiased edge pixels count too, so the result is the strict outer limit of
            // the ink.
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The event is built directly in the caller's variable, with no copy made. The text is passed
// separately from the key because an event carries both and they can differ: Return comes with
// "\r".
QKeyEvent keyEvent(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = {}) {
    return QKeyEvent(QEvent::KeyPress, key, mods, text);
}

// Sends a press and a release at one spot in the board's own coordinates. With the text tool
// picked this is what starts a text.
void click(WhiteBoard* board, QPoint at) {
    QTest::mouseClick(board, Qt::LeftButton, {}, at);
}

void press(WhiteBoard* board, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(board, key, mods);
}

// The grab includes the tool bar, so later checks either allow for its area or blank it. Image
// pixels are compared directly with widget positions, which holds at a device pixel ratio of 1.
QImage shot(WhiteBoard* board) {
    return board->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels of this colour (nearly opaque and close to it) inside `area`.
int pixelsOf(const QImage& image, QRgb colour, const QRect& area) {
    int n = 0;
    // Clipping keeps pixel() from being called outside the image. An area wholly outside gives an
    // empty rectangle, the loops do not run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The tolerance takes in slightly blended edges but not pale ones. Against red 255, 0,
            // 0 a pixel of 255, 30, 30 counts, while 255, 128, 128 is off by 128 in green and does
            // not.
            if (qAlpha(p) > 230 && std::abs(qRed(p) - qRed(colour)) < 40 &&
                std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                std::abs(qBlue(p) - qBlue(colour)) < 40)
                ++n;
        }
    }
    return n;
}

// Pixels with any ink outside the given areas.
int inkOutside(const QImage& image, const QList<QRect>& areas) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool allowed = std::any_of(areas.begin(), areas.end(),
                                             [&](const QRect& a) { return a.contains(x, y); });
            // The bool adds 1 or 0. A pixel counts when no area contains it and its alpha is not
            // zero, however faint the colour.
            n += !allowed && qAlpha(image.pixel(x, y)) != 0;
        }
    }
    return n;
}

// The sheet without its tool bar, whose buttons follow what can be undone.
QImage sheetOnly(WhiteBoard* board) {
    QImage image = shot(board);
    QPainter painter(&image);
    // With the default mode, painting a transparent colour changes nothing. Source mode writes the
    // transparent pixels over the tool bar and so really removes it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(board->toolBar()->geometry(), Qt::transparent);
    return image;
}

// Takes the first item without checking the count, so the history must not be empty here. Tests
// that need exactly one item compare the size themselves.
const SheetItem& onlyItem(const WhiteBoard* board) {
    return board->history().items().front();
}

} // namespace

// The first tests call the text functions directly on items from textItem. The later ones send
// mouse, key and input method events to a board and read its history, its live item and its
// pixels. Each of those makes its own page, so no drawing carries over from one test to the next.
// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row.
class TestWhiteBoardText : public QObject {
    Q_OBJECT

private slots:
    // Ties each pen width to its font size, in table order. The 32 of the middle width is also
    // what a text gets below when no width has been picked.
    void threeSizesFromTheWidths() {
        const auto& widths = boardControls().widths;
        QCOMPARE(textPixelSize(widths[0].penPx), 24.0);
        QCOMPARE(textPixelSize(widths[1].penPx), 32.0);
        QCOMPARE(textPixelSize(widths[2].penPx), 48.0);
    }

    // textOrigin keeps the click's x and moves y up, so that the middle of the first line, not its
    // top, falls on the click. The caret of an empty text shows where that line is.
    void firstLineStartsAtTheClickCentredOnIt() {
        const QPointF click(300, 200);
        const QPointF origin = textOrigin(click, 32);
        QCOMPARE(origin.x(), click.x());
        const SheetItem item = textItem({}, origin);
        const QRectF caret = caretRect(item);
        QCOMPARE(caret.left(), click.x());
        QVERIFY(std::abs(caret.center().y() - click.y()) < 0.5);
    }

    void boxHoldsTheLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("widest");
        QTest::newRow("one word") << "Hello" << 1 << "Hello";
        QTest::newRow("two lines") << "Hi\nthere" << 2 << "there";
        // A trailing line break opens a second, empty line. It adds to the height although it has
        // no width of its own.
        QTest::newRow("empty last line") << "Wide line\n" << 2 << "Wide line";
        QTest::newRow("blank line between") << "a\n\nbcd" << 3 << "bcd";
        QTest::newRow("trailing spaces count") << "ab   " << 1 << "ab   ";
    }
    void boxHoldsTheLines() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QString, widest);
        const SheetItem item = textItem(text, {50, 60});
        // Must be the size textItem uses by default, since the expected widths and heights come
        // from these metrics.
        const QFontMetricsF metrics(sheetTextFont(32));
        const QRectF box = textBox(item);
        QCOMPARE(box.topLeft(), QPointF(50, 60));
        QVERIFY(std::abs(box.width() - metrics.horizontalAdvance(widest)) < 1e-6);
        // One full height plus a line spacing for each further line: "a\n\nbcd" has three lines,
        // so two spacings and one height. No line gap is added below the last line.
        QVERIFY(std::abs(box.height() - (metrics.lineSpacing() * (lines - 1) + metrics.height())) <
                1e-6);
        // The caret follows the last line.
        const QRectF caret = caretRect(item);
        QVERIFY(std::abs(caret.top() - (60 + metrics.lineSpacing() * (lines - 1))) < 1e-6);
        // The caret sits behind the last line, not the widest. For "Wide line\n" the last line is
        // empty, so the caret is back at x = 50 on the second line.
        QVERIFY(std::abs(caret.left() - (50 + metrics.horizontalAdvance(textLines(text).back()))) <
                1e-6);
    }

    // Glyphs may paint outside the box made of advances and line heights, through accents,
    // descenders or slanted strokes. The rows therefore check item.bounds, which has to cover the
    // real ink.
    void boundsHoldEverythingPainted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("size");
        QTest::newRow("latin") << "Typed text" << 32.0;
        QTest::newRow("descenders and caps") << "Jgpqy\nÅÉÎ" << 48.0;
        QTest::newRow("italic-like overhang") << "ffff//\\\\" << 24.0;
        QTest::newRow("cjk") << "文字テキスト텍스트" << 32.0;
    }
    void boundsHoldEverythingPainted() {
        QFETCH(QString, text);
        QFETCH(qreal, size);
        // The origin leaves free space to the left and above, so ink that overhangs in those
        // directions is seen and not cut off by the image edge.
        const SheetItem item = textItem(text, {120, 140}, size);
        const QRect ink = inkOf(item);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(item.bounds.contains(QRectF(ink)),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside bounds")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        // And the text is where its box is, not somewhere else.
        QVERIFY(textBox(item).intersects(QRectF(ink)));
    }

    // Line breaks and spaces alone paint nothing, so such a text is not drawable. One visible
    // character on any line is enough, as "\n." shows.
    void drawableOnlyWithSomethingToShow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("drawable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and lines") << "  \n \n" << false;
        QTest::newRow("a letter") << "a" << true;
        QTest::newRow("a dot after a line") << "\n." << true;
    }
    void drawableOnlyWithSomethingToShow() {
        QFETCH(QString, text);
        QFETCH(bool, drawable);
        QCOMPARE(isDrawable(textItem(text)), drawable);
    }

    void eraserTakesTheWholeBox_data() {
        QTest::addColumn<QLineF>("sweep");
        QTest::addColumn<bool>("touches");
        // The box of "Hello world" at 100, 100, 32 px: about 190 × 44.
        QTest::newRow("inside, between letters") << QLineF(150, 120, 152, 121) << true;
        // Both ends of this sweep lie outside the box, so the line between them has to be tested
        // and not just its end points.
        QTest::newRow("across") << QLineF(130, 50, 130, 200) << true;
        // The box starts at y = 100 and the sweep runs at y = 95. The gap of 5 is within the
        // radius of 8, so it touches; at y = 60 the gap is 40 and it does not.
        QTest::newRow("just above, within the radius") << QLineF(100, 95, 300, 95) << true;
        QTest::newRow("well above") << QLineF(100, 60, 300, 60) << false;
        QTest::newRow("far right") << QLineF(600, 100, 600, 200) << false;
    }
    void eraserTakesTheWholeBox() {
        QFETCH(QLineF, sweep);
        QFETCH(bool, touches);
        QCOMPARE(eraserTouches(textItem("Hello world"), sweep, 8.0), touches);
    }

    void keysEditTheText_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<QString>("after");
        QTest::newRow("letter") << "ab" << int(Qt::Key_C) << "c" << true << "abc";
        QTest::newRow("capital") << "" << int(Qt::Key_T) << "T" << true << "T";
        QTest::newRow("digit") << "x" << int(Qt::Key_9) << "9" << true << "x9";
        QTest::newRow("question mark") << "ok" << int(Qt::Key_Question) << "?" << true << "ok?";
        QTest::newRow("space") << "a" << int(Qt::Key_Space) << " " << true << "a ";
        QTest::newRow("accented") << "caf" << int(Qt::Key_Eacute) << "é" << true << "café";
        // The Return key delivers "\r", but the text gets "\n", the character that separates its
        // lines.
        QTest::newRow("enter") << "one" << int(Qt::Key_Return) << "\r" << true << "one\n";
        QTest::newRow("keypad enter") << "one" << int(Qt::Key_Enter) << "\r" << true << "one\n";
        QTest::newRow("backspace") << "ab" << int(Qt::Key_Backspace) << "\b" << true << "a";
        QTest::newRow("backspace joins lines") << "a\n"
                                               << int(Qt::Key_Backspace) << "\b" << true << "a";
        // The key still counts as handled when there is nothing to delete: the result holds an
        // empty string and is not missing.
        QTest::newRow("backspace on nothing") << "" << int(Qt::Key_Backspace) << "" << true << "";
        // The emoji takes two UTF-16 units. Removing just one would leave half a surrogate pair,
        // so both must go in one step; the accent row asks the same for a letter followed by a
        // combining mark.
        QTest::newRow("backspace takes a whole emoji")
            << QStringLiteral("a\U0001F600") << int(Qt::Key_Backspace) << "" << true << "a";
        QTest::newRow("backspace takes letter and accent")
            << QStringLiteral("ne\u0301") << int(Qt::Key_Backspace) << "" << true << "n";
        // From here on the keys are not edits. Tab, Escape and Delete carry a control character as
        // their text, so having text is not enough for a key to be typed in.
        QTest::newRow("tab") << "a" << int(Qt::Key_Tab) << "\t" << false << "";
        QTest::newRow("escape") << "a" << int(Qt::Key_Escape) << "\x1b" << false << "";
        QTest::newRow("delete") << "a" << int(Qt::Key_Delete) << "\x7f" << false << "";
        QTest::newRow("arrow") << "a" << int(Qt::Key_Left) << "" << false << "";
        QTest::newRow("shift alone") << "a" << int(Qt::Key_Shift) << "" << false << "";
    }
    void keysEditTheText() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, edits);
        QFETCH(QString, after);
        const QKeyEvent event = keyEvent(Qt::Key(key), typed);
        const std::optional<QString> result = typedText(before, event);
        // No value means the key is not for the text, which differs from a value holding an empty
        // text. For rows without an edit the last column is filler and is not compared.
        QCOMPARE(result.has_value(), edits);
        if (edits)
            QCOMPARE(*result, after);
    }

    // Follows one text through its whole life: tool picked, click, typing, finish, undo, redo. The
    // order matters, since each step checks the state left by the one before.
    void typingAndUndoingAText() {
        WhiteBoardPage b = makeWhiteBoardPage();
        press(b.board, Qt::Key_T);
        QCOMPARE(b.board->tool(), Tool::Text);
        QVERIFY(!b.board->isTyping());
        // Off the bar: the bar's tools are the eight drawn ones.
        QCOMPARE(b.board->toolBar()->toolButton(b.board->toolIndex()), nullptr);
        // With the text tool active no button on the bar may stay checked, or the bar would show a
        // drawn tool as the current one.
        for (int i = 0; i < 8; ++i)
            QVERIFY(!b.board->toolBar()->toolButton(i)->isChecked());

        click(b.board, QPoint(200, 300));
        QVERIFY(b.board->isTyping());
        // The text being typed is the canvas's live item. It enters the history when it is
        // finished, so there is nothing to undo yet.
        QVERIFY(b.board->history().isEmpty());
        // Letters, digits and "?" are text now, not the sheet's keys.
        QTest::keyClicks(b.board, QStringLiteral("Hi 1T?"));
        press(b.board, Qt::Key_Return);
        QTest::keyClicks(b.board, QStringLiteral("abx"));
        press(b.board, Qt::Key_Backspace);
        QCOMPARE(b.board->tool(), Tool::Text);
        QVERIFY(!b.board->isHelpOpen());
        QVERIFY(b.board->isTyping());
        // "abx" lost its last letter to Backspace, and Return became a line break. T, 1 and ? went
        // into the text, so the tool did not change and the help stayed shut.
        QCOMPARE(b.board->canvas().live()->text, QStringLiteral("Hi 1T?\nab"));
        // Shown while typed, caret included.
        const QImage typing = shot(b.board);
        QVERIFY(pixelsOf(typing, 0xffff0000, QRect(190, 270, 200, 120)) > 100);

        // Escape keeps the text: it ends the typing and adds the item to the history.
        press(b.board, Qt::Key_Escape);
        QVERIFY(!b.board->isTyping());
        QCOMPARE(b.board->history().items().size(), size_t(1));
        const SheetItem& item = onlyItem(b.board);
        QCOMPARE(item.kind, ItemKind::Text);
        QCOMPARE(item.text, QStringLiteral("Hi 1T?\nab"));
        QCOMPARE(item.colour, QRgb(0xffff0000));
        QCOMPARE(item.width, 32.0);
        QCOMPARE(item.points.front().x(), 200.0);

        // Red where the text is, nothing anywhere else.
        const QImage done = shot(b.board);
        // Copied into a rectangle of its own, because it is still needed after the undo has taken
        // the item away. Rounding outward includes pixels the bounds cover only in part.
        const QRect bounds = item.bounds.toAlignedRect();
        QVERIFY(pixelsOf(done, 0xffff0000, bounds) > 100);
        // A caret or frame left behind after typing would show up here as ink outside the text's
        // bounds.
        QCOMPARE(inkOutside(done, {bounds, b.board->toolBar()->geometry()}), 0);

        // One step back takes the whole text; one forward brings it back.
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(b.board->history().isEmpty());
        QCOMPARE(pixelsOf(shot(b.board), 0xffff0000, bounds), 0);
        press(b.board, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(1));
        QCOMPARE(onlyItem(b.board).text, QStringLiteral("Hi 1T?\nab"));
        QVERIFY(pixelsOf(shot(b.board), 0xffff0000, bounds) > 100);
        // Out of the text the letters are the sheet's keys again.
        press(b.board, Qt::Key_1);
        QCOMPARE(b.board->tool(), Tool::Pen);
    }

    void anEmptyTextLeavesNothing_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("finished with Escape") << false;
        QTest::newRow("finished by a click elsewhere") << true;
    }
    void anEmptyTextLeavesNothing() {
        QFETCH(bool, byClick);
        WhiteBoardPage b = makeWhiteBoardPage();
        press(b.board, Qt::Key_9);
        QCOMPARE(b.board->tool(), Tool::Text);
        click(b.board, QPoint(200, 300));
        // Spaces make the text not empty but leave it not drawable, so it is dropped when
        // finished, just like one with nothing typed.
        QTest::keyClicks(b.board, QStringLiteral("  "));
        if (byClick)
            click(b.board, QPoint(500, 450));
        else
            press(b.board, Qt::Key_Escape);
        QVERIFY(b.board->history().isEmpty());
        // The history alone is not enough: the undo button must not offer a step for the dropped
        // text either.
        QVERIFY(!b.board->toolBar()->actionButton(BoardAction::Undo)->isEnabled());
        QCOMPARE(b.board->isTyping(), byClick); // a click starts the next text
    }

    // The second click does two things in order: it finishes "one" as an item, then starts a new
    // text at the new place. Undo then takes back "two" alone, so each text is its own step.
    void aClickElsewhereFinishesAndStartsAnother() {
        WhiteBoardPage b = makeWhiteBoardPage();
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(100, 220));
        QTest::keyClicks(b.board, QStringLiteral("one"));
        click(b.board, QPoint(300, 400));
        QTest::keyClicks(b.board, QStringLiteral("two"));
        press(b.board, Qt::Key_Escape);
        QCOMPARE(b.board->history().items().size(), size_t(2));
        QCOMPARE(b.board->history().items()[0].text, QStringLiteral("one"));
        QCOMPARE(b.board->history().items()[1].text, QStringLiteral("two"));
        QCOMPARE(b.board->history().items()[1].points.front().x(), 300.0);
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(1));
    }

    void colourAndSizeAreTheCurrentOnes() {
        WhiteBoardPage b = makeWhiteBoardPage();
        b.board->pickColour(5); // blue
        b.board->pickWidth(2);  // thick
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(150, 250));
        QTest::keyClicks(b.board, QStringLiteral("Big"));
        press(b.board, Qt::Key_Escape);
        const SheetItem& item = onlyItem(b.board);
        QCOMPARE(item.colour, boardControls().colours[5].rgb);
        // The third width gives a text of 48 pixels, and the item stores that font size in place
        // of the pen's width.
        QCOMPARE(item.width, 48.0);
        QVERIFY(pixelsOf(shot(b.board), item.colour, item.bounds.toAlignedRect()) > 150);
    }

    void commandsWhileTypingFinishTheTextFirst() {
        WhiteBoardPage b = makeWhiteBoardPage();
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(200, 200));
        QTest::keyClicks(b.board, QStringLiteral("undo me"));
        // Ctrl+Z ends the text and takes it back; Ctrl+Y puts it back.
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        // A single Ctrl+Z has to finish the text first and then undo it. The empty history alone
        // would not prove that, as it was empty while typing too; the redo below does, because it
        // can bring the text back only if it had been added.
        QVERIFY(!b.board->isTyping());
        QVERIFY(b.board->history().isEmpty());
        press(b.board, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(onlyItem(b.board).text, QStringLiteral("undo me"));

        // Alt+Q asks about the sheet with the text on it.
        click(b.board, QPoint(200, 400));
        QTest::keyClicks(b.board, QStringLiteral("more"));
        press(b.board, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!b.board->isTyping());
        QVERIFY(b.board->isClearConfirmationOpen());
        // Both texts are still there, because the confirmation is merely open. The unfinished
        // "more" was added before the question appeared.
        QCOMPARE(b.board->history().items().size(), size_t(2));
    }

    void hidingFinishesTheText() {
        WhiteBoardPage b = makeWhiteBoardPage();
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(200, 200));
        QTest::keyClicks(b.board, QStringLiteral("kept"));
        // Hiding the page gives no Escape or click, so the board has to finish the text itself or
        // the typed letters would be lost.
        b.page->hide(); // drawing mode ends
        QVERIFY(!b.board->isTyping());
        QCOMPARE(onlyItem(b.board).text, QStringLiteral("kept"));
        QVERIFY(!b.board->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void clearThenUndoRestoresEverythingAndRedoClearsAgain() {
        WhiteBoardPage b = makeWhiteBoardPage();
        // Draws a stroke with the tool a new page starts with, far enough below the text at y =
        // 200 that the two do not overlap.
        QTest::mousePress(b.board, Qt::LeftButton, {}, QPoint(100, 500));
        QTest::mouseMove(b.board, QPoint(300, 500));
        QTest::mouseRelease(b.board, Qt::LeftButton, {}, QPoint(300, 500));
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(200, 200));
        QTest::keyClicks(b.board, QStringLiteral("Text"));
        press(b.board, Qt::Key_Escape);
        // Kept as the reference for exact comparison after each undo. The tool bar is left out
        // because its undo and redo buttons look different once there is something to redo.
        const QImage before = sheetOnly(b.board);
        QCOMPARE(b.board->history().items().size(), size_t(2));

        press(b.board, Qt::Key_Q, Qt::AltModifier);
        // Return accepts the open confirmation; Alt+Q alone clears nothing.
        press(b.board, Qt::Key_Return);
        QVERIFY(b.board->history().isEmpty());
        const QRect sheet = b.board->rect();
        QCOMPARE(pixelsOf(sheetOnly(b.board), 0xffff0000, sheet), 0);

        // One undo brings the stroke and the text back, just as they were.
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.board->history().items().size(), size_t(2));
        QCOMPARE(sheetOnly(b.board), before);
        // Redo clears again, both keys of it.
        press(b.board, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(b.board->history().isEmpty());
        QCOMPARE(pixelsOf(sheetOnly(b.board), 0xffff0000, sheet), 0);
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        press(b.board, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(b.board->history().isEmpty());
        press(b.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(sheetOnly(b.board), before);
    }

    // Input method support is on just while a text is being typed. Composed letters are shown and
    // move the caret but are not part of the item until the method commits them.
    void inputMethodComposesThenCommits() {
        WhiteBoardPage b = makeWhiteBoardPage();
        QVERIFY(!b.board->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(!b.board->inputMethodQuery(Qt::ImEnabled).toBool());
        press(b.board, Qt::Key_T);
        click(b.board, QPoint(200, 200));
        QVERIFY(b.board->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(b.board->inputMethodQuery(Qt::ImEnabled).toBool());
        QTest::keyClicks(b.board, QStringLiteral("a"));
        const QRect caretBefore = b.board->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(caretBefore.left() > 200);

        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QApplication::sendEvent(b.board, &composing);
        QCOMPARE(b.board->canvas().live()->text, QStringLiteral("a")); // not yet
        // The item's text is still "a", yet the caret has moved past the composed letters. The
        // input method reads this rectangle to learn where the caret is.
        QVERIFY(b.board->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() >
                caretBefore.left());

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("你"));
        QApplication::sendEvent(b.board, &commit);
        QCOMPARE(b.board->canvas().live()->text, QStringLiteral("a你"));

        // A replacement reaches back from the caret.
        QInputMethodEvent replace;
        // Start -1 and length 1 mean one character before the caret. That removes the character
        // just committed and puts the new one in its place, leaving the "a" before it alone.
        replace.setCommitString(QStringLiteral("好"), -1, 1);
        QApplication::sendEvent(b.board, &replace);
        QCOMPARE(b.board->canvas().live()->text, QStringLiteral("a好"));

        press(b.board, Qt::Key_Escape);
        QCOMPARE(onlyItem(b.board).text, QStringLiteral("a好"));
        QVERIFY(!b.board->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void helpListsTheTextTool() {
        WhiteBoardPage b = makeWhiteBoardPage();
        b.board->setLanguage("fr-FR");
        press(b.board, Qt::Key_Question, Qt::ShiftModifier);
        QVERIFY(b.board->isHelpOpen());
        // The text tool is the last row of the first section. Its digit comes before its letter in
        // the list of keys.
        const HelpRow text = b.board->shortcutHelp()->sections().front().rows.back();
        QCOMPARE(text.description, QStringLiteral("Texte"));
        QCOMPARE(text.keys, QStringList({"9", "T"}));
    }
};

// The tests grab and drive real widgets, so this main creates a full QApplication. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWhiteBoardText)
#include "tst_whiteboard_text.moc"
