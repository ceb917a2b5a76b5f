// The click effects drawn straight onto a window: each element as triangles
// (their area and their pixels against the painter's), and the layer's
// frames through a window's DirectDrawing, handed to Qt under a layer above.

#include "fakes/EffectPixels.h"
#include "fakes/FakeDirectDrawing.h"
#include "pages/overlay/effects/ClickEffectLayer.h"
#include "pages/overlay/effects/ClickEffects.h"
#include "pages/overlay/effects/EffectGeometry.h"
#include "pages/overlay/effects/EffectPainter.h"
#include "pages/overlay/effects/EffectTimeline.h"
#include "pages/overlay/effects/EffectTriangles.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace tovik;

namespace {

constexpr double kPi = std::numbers::pi;

UniformSource fixedDelay(double value) {
    return [value](double, double) { return value; };
}

QImage painted(std::span<const ElementState> elements, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintElements(painter, elements);
    return image;
}

QImage drawnStraight(std::span<const ElementState> elements, QSize size) {
    FakeDirectDrawing drawing(size);
    std::vector<QPointF> points;
    std::vector<TriangleRun> runs;
    for (const ElementState& e : elements)
        appendElementTriangles(e, QPointF(), points, runs);
    blendRuns(drawing, points, runs);
    return drawing.screen;
}

// Pixels of the image within radius of near whose hue lies within 12 of hue.
int pixelsOfHue(const QImage& image, QPointF near, double radius, int hue) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() >= 64 && std::hypot(x - near.x(), y - near.y()) <= radius &&
                std::abs(c.hsvHue() - hue) <= 12)
                ++count;
        }
    }
    return count;
}

int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
}

ElementState element(FigureShape shape, double radius, double strokeWidth, double dash,
                     double rotationDeg, bool filled) {
    ElementState e;
    e.shape = shape;
    e.centre = QPointF(150.4, 149.7);
    e.radius = radius;
    e.strokeWidth = strokeWidth;
    e.scale = 1.0;
    e.fill = filled ? colours::deepPink : colours::transparent;
    e.stroke = strokeWidth > 0 ? colours::cyan : colours::transparent;
    e.opacity = 0.7;
    e.rotationDeg = rotationDeg;
    e.dashFraction = dash;
    e.dashStart = outlinePoint(e, 0.0);
    e.visible = true;
    return e;
}

struct Board {
    QWidget page;
    RecordingLayer layer{&page, fixedDelay(100)};
    FakeDirectDrawing drawing{QSize(400, 300)};
    QRect covered; // what a layer above shows

    bool show() {
        page.resize(400, 300);
        layer.drawDirectlyWith(&drawing, [this] { return covered; });
        return showQuietly(page, layer);
    }
};

} // namespace

class TestClickEffectsDirect : public QObject {
    Q_OBJECT

private slots:
    // Each element's triangles cover its area once: no gap, no overlap.
    void trianglesCoverTheAreaOnce_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("dash");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<double>("area");
        const int circle = int(FigureShape::Circle), square = int(FigureShape::Square);
        const auto ring = [](double r, double w, double f) {
            return kPi * (std::pow(r + w / 2, 2) - std::pow(std::max(0.0, r - w / 2), 2)) * f;
        };
        QTest::newRow("ripple's wide ring") << circle << 12.0 << 30.0 << 1.0 << 0.0 << false
                                           << ring(12, 30, 1);
        QTest::newRow("thin ring") << circle << 40.0 << 0.4 << 1.0 << 0.0 << false
                                   << ring(40, 0.4, 1);
        QTest::newRow("dot") << circle << 5.0 << 0.0 << 1.0 << 0.0 << true << kPi * 25;
        QTest::newRow("arc, a third") << circle << 20.0 << 3.0 << 1.0 / 3 << -30.0 << false
                                      << ring(20, 3, 1.0 / 3);
        QTest::newRow("square outline, turned") << square << 15.0 << 3.0 << 1.0 << 20.0 << false
                                                << 33.0 * 33 - 27.0 * 27;
        // A mitred polyline of right angles covers its length times its width.
        QTest::newRow("square outline, 0.6") << square << 15.0 << 3.0 << 0.6 << 0.0 << false
                                             << 8 * 15 * 0.6 * 3;
        QTest::newRow("square outline to a corner") << square << 15.0 << 3.0 << 0.5 << 0.0
                                                    << false << 8 * 15 * 0.5 * 3;
        QTest::newRow("square fill") << square << 15.0 << 0.0 << 1.0 << 45.0 << true << 900.0;
    }
    void trianglesCoverTheAreaOnce() {
        QFETCH(int, shape);
        QFETCH(double, radius);
        QFETCH(double, width);
        QFETCH(double, dash);
        QFETCH(double, rotation);
        QFETCH(bool, filled);
        QFETCH(double, area);
        const ElementState e =
            element(FigureShape(shape), radius, width, dash, rotation, filled);
        std::vector<QPointF> points;
        std::vector<TriangleRun> runs;
        appendElementTriangles(e, QPointF(), points, runs);
        QCOMPARE(int(runs.size()), 1);
        const TriangleRun& run = runs.front();
        const auto span = std::span<const QPointF>(points).subspan(size_t(run.first),
                                                                   size_t(run.count));
        const double got = trianglesArea(run.mode, span);
        QVERIFY2(std::abs(got - area) <= 0.005 * area,
                 qPrintable(QStringLiteral("area %1, expected %2").arg(got).arg(area)));
        // A polygon of the circle's area reaches a little past the circle.
        const QRectF bounds = elementBounds(e).adjusted(-0.1, -0.1, 0.1, 0.1);
        for (const QPointF& p : points)
            QVERIFY(bounds.contains(p));
        QVERIFY(std::abs(run.colour.alphaF() - 0.7) < 1e-3);
    }

    void trianglesMoveByTheOffset() {
        const ElementState e = element(FigureShape::Circle, 10, 4, 1.0, 0.0, true);
        std::vector<QPointF> at, moved;
        std::vector<TriangleRun> runs;
        appendElementTriangles(e, QPointF(), at, runs);
        QCOMPARE(int(runs.size()), 2); // fill, then stroke
        QCOMPARE(runs[0].mode, TriangleMode::Fan);
        QCOMPARE(runs[1].mode, TriangleMode::Strip);
        appendElementTriangles(e, QPointF(30, -5), moved, runs);
        QCOMPARE(moved.size(), at.size());
        for (size_t i = 0; i < at.size(); ++i)
            QCOMPARE(moved[i], at[i] + QPointF(30, -5));
    }

    // Every frame of every effect, drawn as triangles, shows what the
    // painter shows, within what tst_clickeffects allows the canvas.
    void trianglesDrawLikeThePainter_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("scale");
        for (const EffectDescriptor& e : clickEffects()) {
            for (const double scale : {1.0, 0.3, 2.2})
                QTest::addRow("%s scale %g", e.name, scale) << e.name << scale;
        }
    }
    void trianglesDrawLikeThePainter() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        const EffectDescriptor effect =
            drawDelays(clickEffects()[size_t(clickEffectIndex(type))], fixedDelay(100));
        const double run = effectRunMs(effect, 1.0);
        constexpr int frames = 12;
        for (int frame = 0; frame <= frames; ++frame) {
            const auto states =
                effectStateAt(effect, {QPointF(200.3, 199.6), scale, 1.0}, run * frame / frames);
            const QImage want = painted(states, QSize(400, 400));
            const QImage got = drawnStraight(states, QSize(400, 400));
            const QString difference = differenceFromThePainter(want, got, states);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QString("frame %1: %2").arg(frame).arg(difference)));
        }
    }

    // The frames skip Qt's paint pass: the window's pixels come back where
    // the effect was, the effect is blended over them, and when it rests
    // nothing of it is left.
    void layerDrawsFramesStraightOntoTheWindow() {
        Board board;
        QVERIFY(board.show());
        const QPointF click(150, 120);
        const double reach = 50 * 3 + 4;
        QVERIFY(board.layer.play("ripple", click, 3.0, 0.1));
        QTRY_VERIFY_WITH_TIMEOUT(pixelsOfHue(board.drawing.screen, click, reach, 180) > 50, 4000);
        QTRY_VERIFY_WITH_TIMEOUT(pixelsOfHue(board.drawing.screen, click, reach, 300) > 20, 4000);
        QVERIFY(board.layer.drawsDirectly());
        const QImage& screen = board.drawing.screen;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (std::hypot(x - click.x(), y - click.y()) > reach)
                    QCOMPARE(qAlpha(screen.pixel(x, y)), 0);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!board.layer.isAnimating(), 20000);
        QCOMPARE(inkedPixels(board.drawing.screen), 0);
        QVERIFY(board.layer.paintedRects.isEmpty());
        QVERIFY(board.drawing.restored.size() >= 10);
        // Each frame blends only inside the area it put back; the last one,
        // where the effect rests, has nothing to blend.
        QCOMPARE(board.drawing.clips.size(), board.drawing.restored.size() - 1);
        for (qsizetype i = 0; i < board.drawing.clips.size(); ++i)
            QCOMPARE(board.drawing.clips[i], QRegion(board.drawing.restored[i]));
    }

    // What Qt paints over the effects (a layer below them that moves) gets
    // the effects again once Qt has shown it.
    void layerDrawsAgainWhatQtPaintsOver() {
        Board board;
        QVERIFY(board.show());
        const QPointF click(150, 120);
        board.layer.play("ripple", click, 3.0, 0.1);
        // Well inside the effect, once a frame's own area is larger.
        const QRect over(142, 112, 16, 16);
        QTRY_VERIFY_WITH_TIMEOUT(!board.drawing.clips.isEmpty() &&
                                     board.drawing.clips.last().boundingRect().contains(
                                         over.adjusted(-20, -20, 20, 20)),
                                 4000);
        const qsizetype before = board.drawing.clips.size();
        board.page.repaint(over);
        board.drawing.restore(over); // Qt showed its own pixels there
        QCOMPARE(inkedPixels(board.drawing.screen.copy(over)), 0);
        auto drawnAgain = [&] {
            for (qsizetype i = before; i < board.drawing.clips.size(); ++i) {
                if (board.drawing.clips[i] == QRegion(over))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(drawnAgain(), 2000);
        QVERIFY(inkedPixels(board.drawing.screen.copy(over)) > over.width() * over.height() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(!board.layer.isAnimating(), 20000);
        QCOMPARE(inkedPixels(board.drawing.screen), 0);
    }

    // Under a layer above (the echo bubble) Qt paints the frames, so that the
    // layer above stays on top; once it has gone the frames go straight again.
    void layerLeavesTheFramesToQtUnderALayerAbove() {
        Board board;
        QVERIFY(board.show());
        const QPointF click(150, 120);
        board.covered = QRect(140, 110, 100, 40);
        board.layer.play("ripple", click, 3.0, 0.1);
        QTRY_VERIFY_WITH_TIMEOUT(board.layer.paintedRects.size() >= 3, 4000);
        QVERIFY(!board.layer.drawsDirectly());
        QCOMPARE(board.drawing.triangleCalls, 0);
        QCOMPARE(inkedPixels(board.drawing.screen), 0);

        board.covered = QRect();
        QTRY_VERIFY_WITH_TIMEOUT(board.drawing.triangleCalls > 0, 4000);
        QVERIFY(board.layer.drawsDirectly());
        // The first frame drawn straight had Qt paint its store clear first.
        board.layer.paintedRects.clear();
        QTest::qWait(100);
        QVERIFY(board.layer.paintedRects.isEmpty());
    }

    // On a translucent page with nothing below the effects a frame clears
    // the window's pixels; a layer below that shows there has them put back.
    void layerClearsOnlyWhereNothingShowsBelow() {
        QWidget window;
        window.setAttribute(Qt::WA_TranslucentBackground);
        auto* page = new QWidget(&window);
        page->setAttribute(Qt::WA_TranslucentBackground);
        page->resize(400, 300);
        window.resize(400, 300);
        auto* below = new QWidget(page);
        below->setGeometry(0, 0, 100, 100);
        auto* layer = new RecordingLayer(page, fixedDelay(100));
        FakeDirectDrawing drawing(QSize(400, 300));
        layer->drawDirectlyWith(&drawing, [] { return QRect(); });
        QVERIFY(showQuietly(window, *layer));

        layer->play("firework", QPointF(300, 200), 1.0, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!layer->isAnimating(), 10000);
        QVERIFY(!drawing.cleared.isEmpty());
        QCOMPARE(drawing.cleared, drawing.restored);

        drawing.restored.clear();
        drawing.cleared.clear();
        layer->play("firework", QPointF(100, 100), 1.0, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!layer->isAnimating(), 10000);
        QVERIFY(!drawing.restored.isEmpty());
        QVERIFY(drawing.cleared.isEmpty());
        QCOMPARE(inkedPixels(drawing.screen), 0);
    }

    void layerPaintsThroughQtWhileTheDrawingIsNotReady() {
        Board board;
        QVERIFY(board.show());
        board.drawing.ready = false;
        board.layer.play("firework", QPointF(150, 120), 1.0, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!board.layer.isAnimating(), 10000);
        QVERIFY(!board.layer.paintedRects.isEmpty());
        QCOMPARE(board.drawing.triangleCalls, 0);
    }
};

QTEST_MAIN(TestClickEffectsDirect)
#include "tst_clickeffects_direct.moc"
