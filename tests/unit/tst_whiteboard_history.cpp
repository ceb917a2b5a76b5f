// The sheet's history (undo and redo over every kind of change) and its
// cached layers: what they show after each change, highlighter under ink,
// and repaint areas that do not grow with the number of items.

#include "pages/overlay/whiteboard/SheetCanvas.h"
#include "pages/overlay/whiteboard/SheetHistory.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace tovik;

namespace {

// Drives a SheetHistory through edits and checks both its item list and what a SheetCanvas shows
// for it. A history call returns a SheetChange, which is handed to the canvas together with the
// current items, so the two must be updated in that order to stay in step. The rendering helpers
// turn a canvas into an image, whole, in tiles or from a new canvas, and the tests compare these
// images pixel by pixel. Strokes in progress take another path: begin, then extend or moveEnd,
// then takeLive, whose result is added to the history like any other item.
SheetItem stroke(QPointF from, QPointF to, QRgb colour = 0xffff0000, ItemKind kind = ItemKind::Pen,
                 qreal width = 4) {
    SheetItem item;
    item.kind = kind;
    item.colour = colour;
    item.width = width;
    // Eleven evenly spaced samples with both ends included: i = 0 gives from and i = 10 gives to.
    for (int i = 0; i <= 10; ++i)
        item.points << from + (to - from) * (i / 10.0);
    finishItem(item);
    return item;
}

// Lists the ids in stacking order, so a comparison catches an item that returns in the wrong place
// as well as one that is missing. An empty sheet gives an empty string.
QString ids(const SheetHistory& history) {
    QStringList out;
    for (const SheetItem& item : history.items())
        out << QString::number(item.id);
    return out.join(u' ');
}

// Runs one operation of the table's little language.
void run(SheetHistory& history, const QString& op) {
    if (op == u"draw") {
        // The row depends on how many items the sheet holds: the first stroke lies at y = 10, the
        // second at y = 20.
        const qreal y = 10.0 * qreal(history.items().size() + 1);
        history.add(stroke({0, y}, {100, y}));
    } else if (op == u"undo") {
        history.undo();
    } else if (op == u"redo") {
        history.redo();
    } else if (op == u"clear") {
        history.clear();
    } else if (op.startsWith(u"erase:")) {
        // The number follows the six characters of the prefix, so "erase:2" erases item 2. The
        // longer word cannot land here, since its sixth character is an M and not a colon.
        history.erase({op.mid(6).toULongLong()});
    } else if (op.startsWith(u"eraseMore:")) {
        // The second argument marks a continued drag, which joins the erase step before it.
        history.erase({op.mid(10).toULongLong()}, true);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
    }
}

QImage render(const SheetCanvas& canvas, QRect area = {}) {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A null area, the default, means the whole canvas.
    canvas.paint(painter, area.isNull() ? QRect(QPoint(), canvas.size()) : area);
    return image;
}

// The same image painted in 7 × 5 tiles, as partial repaints would.
QImage renderTiled(const SheetCanvas& canvas) {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Adding 1 after the integer division makes the tiles cover the whole image. A width of 240
    // gives 34 + 1 = 35, and seven such tiles reach 245.
    const int w = canvas.size().width() / 7 + 1;
    const int h = canvas.size().height() / 5 + 1;
    for (int y = 0; y < canvas.size().height(); y += h) {
        for (int x = 0; x < canvas.size().width(); x += w) {
            painter.save();
            // The clip keeps a tile from painting over its neighbours, and the restore below lifts
            // it before the next one is set.
            painter.setClipRect(QRect(x, y, w, h));
            canvas.paint(painter, QRect(x, y, w, h));
            painter.restore();
        }
    }
    return image;
}

// The sheet drawn from scratch, with nothing cached.
QImage renderFresh(const SheetHistory& history, QSize size) {
    SheetCanvas fresh;
    // The items arrive in one go through setGeometry and not as changes, so the result cannot
    // depend on the order of earlier edits.
    fresh.setGeometry(size, 1.0, history.items());
    return render(fresh);
}

// Counts the pixels that are not fully transparent, including the faint ones at anti-aliased
// edges.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    }
    return count;
}

const QSize kSize(240, 160);

} // namespace

class TestWhiteBoardHistory : public QObject {
    Q_OBJECT

private slots:
    // An empty part between two bars is an empty sheet, so "1||1" reads: item 1, nothing, item 1.
    // The two flags describe the state after the last operation only.
    void sequences_data() {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("after"); // the item ids after each operation, "|" between
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        QTest::newRow("draw, draw, undo, redo") << "draw draw undo redo"
                                                << "1|1 2|1|1 2" << true << false;
        QTest::newRow("clear, then undo brings all back") << "draw draw clear undo"
                                                          << "1|1 2||1 2" << true << true;
        QTest::newRow("clear can be redone and undone again") << "draw clear undo redo undo"
                                                              << "1||1||1" << true << true;
        // The new stroke gets id 3 although item 2 is gone, so ids are not reused after an undo.
        // The redo that follows finds nothing to do.
        QTest::newRow("new stroke after undo drops redo") << "draw draw undo draw redo"
                                                          << "1|1 2|1|1 3|1 3" << true << false;
        QTest::newRow("erase and undo restores the order")
            << "draw draw draw erase:2 undo"
            << "1|1 2|1 2 3|1 3|1 2 3" << true << true;
        // Items 1 and 3 vanish in two calls but return with a single undo. The row after next
        // separates the drags, and there one undo brings back only item 2.
        QTest::newRow("one eraser drag is one step") << "draw draw draw erase:1 eraseMore:3 undo"
                                                     << "1|1 2|1 2 3|2 3|2|1 2 3" << true << true;
        QTest::newRow("two drags are two steps") << "draw draw erase:1 erase:2 undo"
                                                 << "1|1 2|2||2" << true << true;
        QTest::newRow("undo and redo stop at the ends") << "draw undo undo redo redo"
                                                        << "1|||1|1" << true << false;
        QTest::newRow("clearing an empty sheet is no step") << "clear undo"
                                                            << "|" << false << false;
        QTest::newRow("undo through a clear and back") << "draw draw clear undo undo redo redo"
                                                       << "1|1 2||1 2|1|1 2|" << true << false;
        // An erase that hits nothing must not leave a step behind, or the undo would be spent on
        // it. Here the undo takes back the drawing itself.
        QTest::newRow("erasing an unknown item changes nothing") << "draw erase:7 undo"
                                                                 << "1|1|" << false << true;
        // The erase of item 1 has been undone, so there is no open drag left to join. The next
        // erase starts its own step, and undoing it returns item 2 alone.
        QTest::newRow("an erase after undo does not join the undone drag")
            << "draw draw draw erase:1 undo eraseMore:2 undo"
            << "1|1 2|1 2 3|2 3|1 2 3|1 3|1 2 3" << true << true;
        QTest::newRow("redo after erase and undo") << "draw draw erase:1 undo redo"
                                                   << "1|1 2|2|1 2|2" << true << false;
    }
    void sequences() {
        QFETCH(QString, ops);
        QFETCH(QString, after);
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        SheetHistory history;
        QStringList seen;
        for (const QString& op : ops.split(u' ')) {
            run(history, op);
            // Recorded after every operation, so a wrong state in the middle shows even if a later
            // operation would cover it up.
            seen << ids(history);
        }
        QCOMPARE(seen.join(u'|'), after);
        QCOMPARE(history.canUndo(), canUndo);
        QCOMPARE(history.canRedo(), canRedo);
    }

    // A change must tell where to repaint and whether the item went on top of everything else. The
    // erase below uses id 1, which the history gives to the first item added.
    void changesSayWhereAndHow() {
        SheetHistory history;
        const SheetItem a = stroke({10, 10}, {50, 10});
        const SheetItem b = stroke({10, 90}, {50, 130});
        SheetChange change = history.add(a);
        QVERIFY(change.addedOnTop);
        QCOMPARE(change.area, a.bounds);
        change = history.add(b);
        QVERIFY(change.addedOnTop);
        change = history.undo();
        QVERIFY(!change.addedOnTop);
        QCOMPARE(change.area, b.bounds);
        change = history.redo();
        QVERIFY(change.addedOnTop); // redoing a stroke puts it back on top
        change = history.erase({1});
        QVERIFY(!change.addedOnTop);
        QCOMPARE(change.area, a.bounds);
        change = history.undo(); // back under b
        // The erased stroke goes back to its old place beneath b, so it must not be reported as a
        // new top item.
        QVERIFY(!change.addedOnTop);
        change = history.clear();
        // Clearing touches every item, so the area is the union of both bounds.
        QCOMPARE(change.area, a.bounds | b.bounds);
        // The undone erase could have been redone until the clear, which as a new step discards
        // it. The redo therefore returns an empty change.
        QVERIFY(history.redo().isEmpty());
    }

    // Replays the same operation rows but reads only that column, because the expected picture
    // comes from a fresh canvas.
    void canvasMatchesAFreshDrawingAfterEveryStep_data() { sequences_data(); }
    void canvasMatchesAFreshDrawingAfterEveryStep() {
        QFETCH(QString, ops);
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(kSize, 1.0, history.items());
        for (const QString& op : ops.split(u' ')) {
            // Each op changes the history; the canvas hears of it as the board does.
            const std::vector<SheetItem> before = history.items();
            SheetChange change;
            if (op == u"draw") {
                const qreal y = 10.0 * qreal(history.items().size() + 1);
                // The strokes slope down by 30 while their starts are only 10 apart, so their
                // bounds overlap although the lines do not. Repainting the area of one must
                // therefore restore parts of its neighbours.
                change = history.add(stroke({0, y}, {100, y + 30}));
            } else if (op == u"undo") {
                change = history.undo();
            } else if (op == u"redo") {
                change = history.redo();
            } else if (op == u"clear") {
                change = history.clear();
            } else {
                // The text after the colon is the id, and the word before it decides whether this
                // erase continues the last drag.
                change =
                    history.erase({op.section(u':', 1).toULongLong()}, op.startsWith(u"eraseMore"));
            }
            canvas.apply(change, history.items());
            // Compared after each step and for exact equality, so the cached layers may not differ
            // from a full drawing by even one pixel.
            QCOMPARE(render(canvas), renderFresh(history, kSize));
        }
    }

    void highlighterStaysUnderInk() {
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(kSize, 1.0, history.items());
        // A red pen stroke, then a yellow highlighter across it.
        canvas.apply(history.add(stroke({20, 80}, {220, 80})), history.items());
        // The highlighter is added after the pen, so plain stacking order would put it on top. Its
        // colour is fully opaque, which means that the translucency checked below comes from the
        // canvas.
        canvas.apply(
            history.add(stroke({120, 10}, {120, 150}, 0xffffd400, ItemKind::Highlighter, 20)),
            history.items());
        QImage image = render(canvas);
        QCOMPARE(image.pixelColor(120, 80), QColor(255, 0, 0)); // the pen wins the crossing
        // The point lies on the highlighter but 40 above the pen, so only the wash colours it.
        const QColor marked = image.pixelColor(120, 40);
        QVERIFY(marked.alpha() > 80 && marked.alpha() < 120); // translucent
        QVERIFY(marked.red() > 200 && marked.green() > 170 && marked.blue() < 40);

        // The same while the highlighter is still being drawn.
        SheetItem live;
        live.kind = ItemKind::Highlighter;
        live.colour = 0xff2fb344;
        live.width = 20;
        live.points = {{60, 10}};
        canvas.begin(live);
        for (int y = 20; y <= 150; y += 10)
            canvas.extend(QPointF(60, y));
        image = render(canvas);
        QCOMPARE(image.pixelColor(60, 80), QColor(255, 0, 0));
        QVERIFY(qAlpha(image.pixel(60, 40)) > 80 && qAlpha(image.pixel(60, 40)) < 120);
        // Its pieces and open tail overlap, yet it is one even wash.
        QCOMPARE(image.pixel(60, 40), image.pixel(60, 120));
        // The last samples are at y = 140 and 150, so 148 falls in the tail beyond their midpoint
        // at 145. Translucent parts painted over one another would give a higher alpha at some of
        // these places.
        QCOMPARE(image.pixel(60, 40), image.pixel(60, 148));
    }

    void liveStrokeLooksLikeTheFinishedOne() {
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(kSize, 1.0, history.items());
        SheetItem live;
        live.kind = ItemKind::Pen;
        live.colour = 0xff1c7ed6;
        live.width = 6;
        live.points = {{20, 20}};
        canvas.begin(live);
        // The curve rises and falls over 40 steps and stays inside the canvas, with y between
        // about 1 and 120, so clipping does not hide any difference.
        for (int i = 1; i <= 40; ++i)
            canvas.extend(QPointF(20 + 5 * i, 20 + 100 * std::sin(i / 12.0)));
        const QImage during = render(canvas);
        QRect dirty;
        // Taking the live item hands it over and reports through the pointer which area has to be
        // repainted.
        std::optional<SheetItem> finished = canvas.takeLive(&dirty);
        QVERIFY(finished);
        // The starting point plus 40 extensions.
        QCOMPARE(finished->points.size(), 41);
        QCOMPARE(inkedPixels(render(canvas)), 0); // the live layer is empty again
        canvas.apply(history.add(std::move(*finished)), history.items());
        const QImage after = render(canvas);
        // Drawn piece by piece or as one path: only anti-aliased edges may differ.
        int differing = 0;
        for (int y = 0; y < kSize.height(); ++y) {
            for (int x = 0; x < kSize.width(); ++x) {
                const QRgb a = during.pixel(x, y);
                const QRgb b = after.pixel(x, y);
                // Small differences in alpha are accepted as edge noise. Pixels that differ by
                // more than 40 of 255 are counted, and they must stay below a fiftieth of the
                // inked ones.
                if (qAbs(qAlpha(a) - qAlpha(b)) > 40)
                    ++differing;
            }
        }
        QVERIFY2(differing < inkedPixels(after) / 50, qPrintable(QString::number(differing)));
        // The area must cover the finished item, or parts of the live stroke could stay on screen.
        // It is cut to the canvas first, as nothing outside can be painted.
        QVERIFY(dirty.contains(
            history.items().back().bounds.toAlignedRect().intersected(QRect(QPoint(), kSize))));
    }

    // Puts a highlighter, a pen stroke and a live rectangle on the canvas, so the tile borders cut
    // through all three. A shifted or doubled edge at a border would break the exact comparison.
    void tiledPaintEqualsWholePaint() {
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(kSize, 1.0, history.items());
        canvas.apply(history.add(stroke({5, 5}, {230, 150}, 0xffffd400, ItemKind::Highlighter, 24)),
                     history.items());
        canvas.apply(history.add(stroke({5, 150}, {230, 5})), history.items());
        SheetItem box;
        box.kind = ItemKind::Rectangle;
        box.colour = 0xff8e44ad;
        box.points = {{30, 30}, {40, 40}};
        canvas.begin(box);
        canvas.moveEnd({200, 120});
        QCOMPARE(renderTiled(canvas), render(canvas));
    }

    void newSegmentRepaintsOnlyItsOwnRectangle_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("empty sheet") << 0;
        QTest::newRow("2000 items") << 2000;
    }
    void newSegmentRepaintsOnlyItsOwnRectangle() {
        QFETCH(int, items);
        const QSize size(800, 600);
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(size, 1.0, history.items());
        for (int i = 0; i < items; ++i) {
            // Since 7 and 590 share no factor, the start heights run through all 590 values from 5
            // to 594 before one repeats. This spreads the strokes over the whole sheet.
            const qreal y = 5 + (i * 7) % 590;
            canvas.apply(history.add(stroke({5, y}, {795, 595 - y})), history.items());
        }
        SheetItem live;
        live.kind = ItemKind::Pen;
        live.width = 4;
        live.points = {{400, 300}};
        canvas.begin(live);
        QRect largest;
        for (int i = 1; i <= 30; ++i) {
            const QRect dirty = canvas.extend(QPointF(400 + 3 * i, 300 + 2 * i));
            // Keeps the rectangle with the largest area of all 30 steps. The samples are only 3 by
            // 2 pixels apart, so the limit of 20 below leaves room for the pen's width and a
            // margin, but not for the whole stroke.
            if (dirty.width() * dirty.height() > largest.width() * largest.height())
                largest = dirty;
        }
        // A few samples' worth of pixels, whatever the sheet holds.
        QVERIFY2(largest.width() <= 20 && largest.height() <= 20,
                 qPrintable(QStringLiteral("%1 x %2").arg(largest.width()).arg(largest.height())));
    }

    // Follows the memory held by the layers: none for an empty sheet, one image for ink, a second
    // once there is a highlighter, and none again after clearing.
    void cachesFollowTheDevicePixelRatioAndFreeWhenEmpty() {
        SheetHistory history;
        SheetCanvas canvas;
        canvas.setGeometry(QSize(100, 50), 2.0, history.items());
        QCOMPARE(canvas.imageBytes(), 0); // nothing drawn, nothing held
        canvas.apply(history.add(stroke({10, 10}, {90, 40})), history.items());
        // A sheet of 100 by 50 at ratio 2 has 200 by 100 device pixels of 4 bytes each, which
        // makes 80000 bytes.
        QCOMPARE(canvas.imageBytes(), qsizetype(200 * 100 * 4)); // one layer at twice the pixels
        canvas.apply(history.add(stroke({10, 40}, {90, 10}, 0xffffd400, ItemKind::Highlighter)),
                     history.items());
        QCOMPARE(canvas.imageBytes(), qsizetype(2 * 200 * 100 * 4));
        canvas.apply(history.clear(), history.items());
        QCOMPARE(canvas.imageBytes(), 0);
        // The undo brings back both strokes, so both layers have to be built again from the items.
        canvas.apply(history.undo(), history.items());
        QCOMPARE(canvas.imageBytes(), qsizetype(2 * 200 * 100 * 4));

        QImage image(QSize(200, 100), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in logical units. The area passed to paint is
        // therefore 100 by 50, although the image has twice as many pixels each way.
        image.setDevicePixelRatio(2.0);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        canvas.paint(painter, QRect(0, 0, 100, 50));
        // Painting must be finished before the pixels are read.
        painter.end();
        // The stroke's middle, at device pixels.
        QCOMPARE(image.pixelColor(100, 50).red(), 255);
        QCOMPARE(image.pixelColor(100, 50).alpha(), 255);
    }
};

QTEST_MAIN(TestWhiteBoardHistory)
#include "tst_whiteboard_history.moc"
