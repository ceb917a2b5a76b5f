// The click effects: the table's numbers through the timeline, the outline
// geometry and painting, the player's restart and independence rules, and
// the layer's timer and partial repaints.

#include "fakes/EffectPixels.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/overlay/effects/ClickEffectLayer.h"
#include "pages/overlay/effects/ClickEffectPlayer.h"
#include "pages/overlay/effects/CircleRaster.h"
#include "pages/overlay/effects/ClickEffects.h"
#include "pages/overlay/effects/EffectCanvas.h"
#include "pages/overlay/effects/EffectGeometry.h"
#include "pages/overlay/effects/EffectPainter.h"
#include "pages/overlay/effects/EffectTimeline.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

// Counts heap allocations, so that a burst of clicks can be shown to make none.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    std::abort();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace tovik;

#define COMPARE_NEAR(actual, expected, tolerance)                                                  \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        if (!(std::abs(a_ - e_) <= (tolerance)))                                                   \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")                               \
                                 .arg(QLatin1String(#actual))                                      \
                                 .arg(a_, 0, 'g', 10)                                              \
                                 .arg(e_, 0, 'g', 10)));                                           \
    } while (0)

namespace {

const QPointF kClick(200, 150);
const double kSine45 = 0.7071067811865475; // sine ease-out at half time

UniformSource fixedDelay(double value) {
    return [value](double, double) { return value; };
}

EffectDescriptor effectNamed(const QString& type, double innerDelayMs = 100.0) {
    const int index = clickEffectIndex(type);
    Q_ASSERT(index >= 0);
    return drawDelays(clickEffects()[size_t(index)], fixedDelay(innerDelayMs));
}

std::vector<ElementState> statesAt(const QString& type, double elapsedMs, double scale = 1.0,
                                   double speed = 1.0, double innerDelayMs = 100.0) {
    return effectStateAt(effectNamed(type, innerDelayMs), {kClick, scale, speed}, elapsedMs);
}

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Rows "type" and "scale": every effect at each of the scales.
void addEffectRows(std::initializer_list<double> scales) {
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("scale");
    for (const EffectDescriptor& e : clickEffects()) {
        for (const double scale : scales)
            QTest::addRow("%s scale %g", e.name, scale) << e.name << scale;
    }
}

// The effect's states at frames + 1 moments spread evenly over its run at
// speed 1, centred off the pixel grid.
std::vector<std::vector<ElementState>> runFrames(const QString& type, double scale, int frames) {
    const EffectDescriptor effect = effectNamed(type);
    const double run = effectRunMs(effect, 1.0);
    std::vector<std::vector<ElementState>> states;
    for (int frame = 0; frame <= frames; ++frame)
        states.push_back(effectStateAt(effect, {QPointF(200.3, 199.6), scale, 1.0},
                                       run * frame / frames));
    return states;
}

QImage blankImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage painted(std::span<const ElementState> elements, QSize size) {
    QImage image = blankImage(size);
    QPainter painter(&image);
    paintElements(painter, elements);
    return image;
}

QPointF onCircle(QPointF centre, double r, double clockwiseDeg) {
    const double a = clockwiseDeg * M_PI / 180.0;
    return centre + QPointF(std::cos(a), std::sin(a)) * r;
}

bool inked(const QImage& image, QPointF p) {
    return qAlpha(image.pixel(p.toPoint())) > 0;
}

// Pixels of the image near the point whose hue lies within tolerance of hue.
int pixelsOfHue(const QImage& image, QPointF near, double radius, int hue, int tolerance = 12) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 64 || distance(QPointF(x, y), near) > radius)
                continue;
            if (std::abs(c.hsvHue() - hue) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestClickEffects : public QObject {
    Q_OBJECT

private slots:
    void tableNamesTheFiveEffectsInOrder() {
        QStringList names;
        for (const EffectDescriptor& e : clickEffects())
            names << QString::fromLatin1(e.name);
        QCOMPARE(names,
                 QStringList({"ripple", "firework", "spiral", "circleStroke", "rectStroke"}));
        QCOMPARE(elementCount(effectNamed("ripple")), 2);
        QCOMPARE(elementCount(effectNamed("firework")), 7);
        QCOMPARE(elementCount(effectNamed("spiral")), 7);
        QCOMPARE(elementCount(effectNamed("circleStroke")), 1);
        QCOMPARE(elementCount(effectNamed("rectStroke")), 1);
    }

    void typeLookup_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("empty plays ripple") << "" << 0;
        QTest::newRow("ripple") << "ripple" << 0;
        QTest::newRow("firework") << "firework" << 1;
        QTest::newRow("spiral") << "spiral" << 2;
        QTest::newRow("circleStroke") << "circleStroke" << 3;
        QTest::newRow("rectStroke") << "rectStroke" << 4;
        QTest::newRow("unknown") << "confetti" << -1;
        QTest::newRow("case matters") << "Ripple" << -1;
        QTest::newRow("padded") << " ripple" << -1;
    }
    void typeLookup() {
        QFETCH(QString, type);
        QFETCH(int, index);
        QCOMPARE(clickEffectIndex(type), index);
    }

    void rateAndRunLength_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("innerDelay");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("runMs");
        QTest::newRow("ripple D=75") << "ripple" << 1.0 << 75.0 << 1.0 << 375.0;
        QTest::newRow("ripple D=150") << "ripple" << 1.0 << 150.0 << 1.0 << 450.0;
        QTest::newRow("ripple D=100 speed 2") << "ripple" << 2.0 << 100.0 << 2.0 << 200.0;
        QTest::newRow("firework") << "firework" << 1.0 << 100.0 << 1.0 << 390.0;
        QTest::newRow("firework speed 0.5") << "firework" << 0.5 << 100.0 << 0.5 << 780.0;
        QTest::newRow("spiral") << "spiral" << 1.0 << 100.0 << 1.0 << 700.0;
        QTest::newRow("circleStroke") << "circleStroke" << 1.0 << 100.0 << 1.5 << 400.0;
        QTest::newRow("circleStroke speed 2") << "circleStroke" << 2.0 << 100.0 << 3.0 << 200.0;
        QTest::newRow("rectStroke") << "rectStroke" << 1.0 << 100.0 << 1.5 << 400.0;
        QTest::newRow("rectStroke speed 0.1") << "rectStroke" << 0.1 << 100.0 << 0.15 << 4000.0;
    }
    void rateAndRunLength() {
        QFETCH(QString, type);
        QFETCH(double, speed);
        QFETCH(double, innerDelay);
        QFETCH(double, rate);
        QFETCH(double, runMs);
        const EffectDescriptor effect = effectNamed(type, innerDelay);
        COMPARE_NEAR(playbackRate(effect, speed), rate, 1e-12);
        COMPARE_NEAR(effectRunMs(effect, speed), runMs, 1e-9);
    }

    void circleStrokeAtSpeedTwoRunsEachStageIn100Ms_data() {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("dashFraction");
        QTest::addColumn<double>("strokeWidth");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<bool>("visible");
        QTest::newRow("start") << 0.0 << 0.0 << 3.0 << 0 << 255 << 255 << false;
        QTest::newRow("first stage half") << 50.0 << kSine45 << 3.0 << 0 << 255 << 255 << true;
        QTest::newRow("first stage end") << 100.0 << 1.0 << 3.0 << 0 << 255 << 255 << true;
        // cyan → lightgreen at e = 0.7071: 101.8, 242.98, 176.5 cut to whole numbers
        QTest::newRow("second stage half")
            << 150.0 << 1.0 << 3.0 * (1 - kSine45) << 101 << 242 << 176 << true;
        QTest::newRow("run end") << 200.0 << 1.0 << 0.0 << 144 << 238 << 144 << false;
        QTest::newRow("after the run") << 500.0 << 1.0 << 0.0 << 144 << 238 << 144 << false;
    }
    void circleStrokeAtSpeedTwoRunsEachStageIn100Ms() {
        QFETCH(double, elapsed);
        QFETCH(double, dashFraction);
        QFETCH(double, strokeWidth);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(bool, visible);
        const auto states = statesAt("circleStroke", elapsed, 1.0, 2.0);
        QCOMPARE(states.size(), 1u);
        const ElementState& ring = states[0];
        COMPARE_NEAR(ring.radius, 20.0, 1e-9);
        COMPARE_NEAR(ring.rotationDeg, -30.0, 1e-9);
        COMPARE_NEAR(ring.dashFraction, dashFraction, 1e-9);
        COMPARE_NEAR(ring.strokeWidth, strokeWidth, 1e-9);
        QCOMPARE(ring.stroke, (Rgba{red, green, blue, 1.0}));
        QCOMPARE(ring.fill.a, 0.0);
        QCOMPARE(ring.visible, visible);
        // The outline starts at the rightmost point turned 30° counter-clockwise.
        COMPARE_NEAR(ring.dashStart.x(), kClick.x() + 20 * std::cos(M_PI / 6), 1e-9);
        COMPARE_NEAR(ring.dashStart.y(), kClick.y() - 10.0, 1e-9);
    }

    void fireworkAtScaleTwo_data() {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("pathDistance");
        QTest::addColumn<double>("dotRadius");
        QTest::addColumn<bool>("visible");
        QTest::newRow("start") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("half") << 195.0 << 120 * kSine45 << 10 * (1 - kSine45) << true;
        QTest::newRow("end") << 390.0 << 120.0 << 0.0 << false;
    }
    void fireworkAtScaleTwo() {
        QFETCH(double, elapsed);
        QFETCH(double, pathDistance);
        QFETCH(double, dotRadius);
        QFETCH(bool, visible);
        const auto dots = statesAt("firework", elapsed, 2.0);
        QCOMPARE(dots.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const ElementState& dot = dots[size_t(i)];
            COMPARE_NEAR(distance(dot.centre, kClick), pathDistance, 1e-9);
            COMPARE_NEAR(dot.radius, dotRadius, 1e-9);
            QCOMPARE(dot.fill, colours::deepPink);
            QCOMPARE(dot.visible, visible);
            if (pathDistance > 0) {
                // Dot i on the ray i·360/7 degrees clockwise from straight up.
                const double theta = i * 2 * M_PI / 7;
                COMPARE_NEAR(dot.centre.x(), kClick.x() + pathDistance * std::sin(theta), 1e-9);
                COMPARE_NEAR(dot.centre.y(), kClick.y() - pathDistance * std::cos(theta), 1e-9);
            }
        }
    }

    void spiralTurnsAndFades_data() {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("firstDotX");
        QTest::addColumn<double>("firstDotY");
        QTest::newRow("start") << 0.0 << 0.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("half") << 350.0 << 63.63961 << 0.2928932 << 63.35811 << -31.39666;
        QTest::newRow("end") << 700.0 << 90.0 << 0.0 << 100.0 << 0.0;
    }
    void spiralTurnsAndFades() {
        QFETCH(double, elapsed);
        QFETCH(double, rotation);
        QFETCH(double, opacity);
        QFETCH(double, firstDotX);
        QFETCH(double, firstDotY);
        const auto dots = statesAt("spiral", elapsed);
        QCOMPARE(dots.size(), 7u);
        for (const ElementState& dot : dots) {
            COMPARE_NEAR(dot.rotationDeg, rotation, 1e-4);
            COMPARE_NEAR(dot.opacity, opacity, 1e-6);
        }
        // The first dot starts straight up and is carried round by the group.
        COMPARE_NEAR(dots[0].centre.x() - kClick.x(), firstDotX, 1e-4);
        COMPARE_NEAR(dots[0].centre.y() - kClick.y(), firstDotY, 1e-4);
    }

    void rippleRings_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("outerScale");
        QTest::addColumn<double>("outerWidth");
        QTest::addColumn<double>("outerRadius");
        QTest::addColumn<bool>("innerVisible");
        QTest::addColumn<double>("innerRadius");
        QTest::addColumn<double>("innerWidth");
        // Cubic ease-out: e(0.2) = 0.488, e(0.5) = 0.875. Inner delay D = 100.
        QTest::newRow("click") << 1.0 << 0.0 << 0.0 << 0.0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("60 ms") << 1.0 << 60.0 << 0.488 << 50 * 0.512 * 0.488 << 12.2 << false << 0.0
                               << 0.0;
        QTest::newRow("60 ms, scale 3") << 3.0 << 60.0 << 3 * 0.488 << 3 * 50 * 0.512 * 0.488
                                        << 3 * 12.2 << false << 0.0 << 0.0;
        // e(0.333) = 1 − (2/3)³ = 19/27
        QTest::newRow("just before D") << 1.0 << 99.999 << 19 / 27.0 << 50 * 8 / 27.0 * 19 / 27.0
                                       << 25 * 19 / 27.0 << false << 0.0 << 0.0;
        // At 250 ms the outer ring is at e(5/6) = 1 − 1/216.
        const double e56 = 1 - 1.0 / 216;
        QTest::newRow("D + 150") << 1.0 << 250.0 << e56 << 50 / 216.0 * e56 << 25 * e56 << true
                                 << 15 * 0.875 * 0.875 << 30 * 0.125 * 0.875;
        QTest::newRow("D + 150, scale 2")
            << 2.0 << 250.0 << 2 * e56 << 2 * 50 / 216.0 * e56 << 2 * 25 * e56 << true
            << 2 * 15 * 0.875 * 0.875 << 2 * 30 * 0.125 * 0.875;
        QTest::newRow("run end") << 1.0 << 400.0 << 1.0 << 0.0 << 25.0 << false << 15.0 << 0.0;
    }
    void rippleRings() {
        QFETCH(double, scale);
        QFETCH(double, elapsed);
        QFETCH(double, outerScale);
        QFETCH(double, outerWidth);
        QFETCH(double, outerRadius);
        QFETCH(bool, innerVisible);
        QFETCH(double, innerRadius);
        QFETCH(double, innerWidth);
        const auto rings = statesAt("ripple", elapsed, scale, 1.0, 100.0);
        QCOMPARE(rings.size(), 2u);
        const ElementState& outer = rings[0];
        const ElementState& inner = rings[1];
        QCOMPARE(outer.stroke, colours::cyan);
        QCOMPARE(inner.stroke, colours::magenta);
        QCOMPARE(outer.fill.a, 0.0);
        COMPARE_NEAR(outer.opacity, 0.7, 1e-12);
        COMPARE_NEAR(outer.scale, outerScale, 1e-3);
        COMPARE_NEAR(outer.strokeWidth, outerWidth, 1e-3);
        COMPARE_NEAR(outer.radius, outerRadius, 1e-3);
        // The outer stroke is 50 wide before the growing scale multiplies it.
        if (outer.scale > 0 && elapsed < 1.0)
            COMPARE_NEAR(outer.strokeWidth / outer.scale, 50.0, 1e-9);
        QCOMPARE(inner.visible, innerVisible);
        if (innerVisible || elapsed >= 400.0) {
            COMPARE_NEAR(inner.radius, innerRadius, 1e-9);
            COMPARE_NEAR(inner.strokeWidth, innerWidth, 1e-9);
        }
    }

    void outerRippleIsA50WideDiscAtTheStart() {
        // Just after the click the scale is tiny, but the stroke is 50 of it.
        const auto rings = statesAt("ripple", 0.001, 2.0);
        const ElementState& outer = rings[0];
        QVERIFY(outer.visible);
        COMPARE_NEAR(outer.strokeWidth / outer.scale, 50.0, 1e-3);
        COMPARE_NEAR(outer.radius / outer.scale, 25.0, 1e-9);
    }

    void innerRippleWaitsItsDelay_data() {
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("speed");
        QTest::newRow("D=75") << 75.0 << 1.0;
        QTest::newRow("D=150") << 150.0 << 1.0;
        QTest::newRow("D=120 speed 2") << 120.0 << 2.0;
        QTest::newRow("D=80 speed 0.5") << 80.0 << 0.5;
    }
    void innerRippleWaitsItsDelay() {
        QFETCH(double, delay);
        QFETCH(double, speed);
        const double delayMs = delay / speed;
        QVERIFY(!statesAt("ripple", delayMs - 0.5, 1.0, speed, delay)[1].visible);
        QVERIFY(statesAt("ripple", delayMs + 0.5, 1.0, speed, delay)[1].visible);
        COMPARE_NEAR(effectRunMs(effectNamed("ripple", delay), speed), (delay + 300) / speed, 1e-9);
    }

    void rippleDelayIsDrawnOncePerLayer() {
        int draws = 0;
        double lo = 0;
        double hi = 0;
        const UniformSource counting = [&](double l, double h) {
            ++draws;
            lo = l;
            hi = h;
            return 123.0;
        };
        ClickEffectLayer layer(nullptr, counting);
        QCOMPARE(draws, 1);
        QCOMPARE(lo, 75.0);
        QCOMPARE(hi, 150.0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(layer.play("ripple", QPointF(10 * i, 10), 1.0, 1.0));
        QCOMPARE(draws, 1);
        QCOMPARE(layer.player().effect(u"ripple")->figures[1].delay.minMs, 123.0);
        COMPARE_NEAR(effectRunMs(*layer.player().effect(u"ripple"), 1.0), 423.0, 1e-9);
    }

    void systemRippleDelayLiesIn75To150() {
        double least = 1e9;
        double most = -1e9;
        for (int i = 0; i < 200; ++i) {
            const ClickEffectPlayer player;
            const double d = player.effect(u"ripple")->figures[1].delay.minMs;
            least = std::min(least, d);
            most = std::max(most, d);
        }
        QVERIFY(least >= 75.0);
        QVERIFY(most <= 150.0);
        QVERIFY(most > least); // drawn, not fixed
    }

    void rectStrokeDrawsInFromTheTopLeftCorner_data() {
        QTest::addColumn<double>("tableMs"); // time at rate 1
        QTest::addColumn<double>("visibleLength");
        QTest::addColumn<QPointF>("end"); // relative to the centre
        // e = sin(t·π/2); r = 15, perimeter 120.
        QTest::newRow("t=1/6") << 50.0 << 120 * 0.2588190451 << QPointF(15, -15 + 1.0582854);
        QTest::newRow("t=1/3") << 100.0 << 60.0 << QPointF(15, 15);
        QTest::newRow("t=1") << 300.0 << 120.0 << QPointF(-15, -15);
    }
    void rectStrokeDrawsInFromTheTopLeftCorner() {
        QFETCH(double, tableMs);
        QFETCH(double, visibleLength);
        QFETCH(QPointF, end);
        // Speed 2/3 makes the rate 1, so elapsed time is table time.
        const auto states = statesAt("rectStroke", tableMs, 1.0, 2.0 / 3.0);
        const ElementState& square = states[0];
        QCOMPARE(square.shape, FigureShape::Square);
        COMPARE_NEAR(outlineLength(square), 120.0, 1e-9);
        COMPARE_NEAR(square.dashFraction * outlineLength(square), visibleLength, 1e-6);
        QCOMPARE(square.dashStart, kClick + QPointF(-15, -15));
        const QPointF reached = outlinePoint(square, square.dashFraction) - kClick;
        COMPARE_NEAR(reached.x(), end.x(), 1e-6);
        COMPARE_NEAR(reached.y(), end.y(), 1e-6);
        COMPARE_NEAR(square.strokeWidth, 3.0, 1e-12);
        QCOMPARE(square.stroke, colours::magenta);
    }

    void rectStrokeSecondStageTurnsLightGreen_data() {
        QTest::addColumn<double>("tableMs");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<double>("width");
        QTest::newRow("stage start") << 300.0 << 255 << 0 << 255 << 3.0;
        // magenta → lightgreen at e = 0.7071: 176.51, 168.29, 176.51 cut to whole numbers
        QTest::newRow("stage half") << 450.0 << 176 << 168 << 176 << 3 * (1 - kSine45);
        QTest::newRow("stage end") << 600.0 << 144 << 238 << 144 << 0.0;
    }
    void rectStrokeSecondStageTurnsLightGreen() {
        QFETCH(double, tableMs);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(double, width);
        // At speed 1 the rate is 1.5.
        const auto states = statesAt("rectStroke", tableMs / 1.5);
        const ElementState& square = states[0];
        QCOMPARE(square.stroke, (Rgba{red, green, blue, 1.0}));
        COMPARE_NEAR(square.strokeWidth, width, 1e-9);
        COMPARE_NEAR(square.dashFraction, 1.0, 1e-12);
    }

    void finalStatesAreInvisible_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("speed");
        for (const EffectDescriptor& e : clickEffects()) {
            for (double speed : {0.1, 1.0, 5.0}) {
                QTest::addRow("%s speed %g", e.name, speed) << e.name << 1.0 << speed;
                QTest::addRow("%s scale 5 speed %g", e.name, speed) << e.name << 5.0 << speed;
            }
        }
    }
    void finalStatesAreInvisible() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        QFETCH(double, speed);
        const EffectDescriptor effect = effectNamed(type);
        const double end = effectRunMs(effect, speed);
        for (double after : {0.0, 1.0, 10000.0}) {
            for (const ElementState& e : effectStateAt(effect, {kClick, scale, speed}, end + after))
                QVERIFY(!e.visible);
        }
        // Something shows during the run.
        bool shown = false;
        for (const ElementState& e : effectStateAt(effect, {kClick, scale, speed}, end * 0.6))
            shown = shown || e.visible;
        QVERIFY(shown);
    }

    void boundsCoverEveryPaintedPixel_data() { addEffectRows({0.5, 1.5}); }
    void boundsCoverEveryPaintedPixel() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        const auto frames = runFrames(type, scale, 16);
        int paintedFrames = 0;
        for (int frame = 0; frame < int(frames.size()); ++frame) {
            const auto& states = frames[size_t(frame)];
            const QRectF bounds = effectBounds(states);
            for (const ElementState& e : states) {
                if (e.visible)
                    QVERIFY(bounds.contains(elementBounds(e)));
            }
            // The layer repaints the bounds widened by two pixels.
            const QRect repaint = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
            const QImage image = painted(states, QSize(400, 400));
            bool any = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) == 0)
                        continue;
                    any = true;
                    if (!repaint.contains(x, y))
                        QFAIL(
                            qPrintable(QStringLiteral("pixel %1,%2 outside the bounds at frame %3")
                                           .arg(x)
                                           .arg(y)
                                           .arg(frame)));
                }
            }
            paintedFrames += any ? 1 : 0;
        }
        QVERIFY(paintedFrames >= 8);
    }

    // The layer paints through a canvas that blends whole circles itself; what
    // it draws must be what the painter draws, up to anti-aliasing: no pixel
    // far off (a circle a pixel off its place would be), and the ink of each
    // colour channel the same within 6 % plus a third of a pixel along every
    // edge. (The painter's circles come out a little smaller than the exact
    // ones, its thin rings fainter; overlapping dots add up their edges'
    // differences.)
    void canvasPaintsLikeThePainter_data() { addEffectRows({1.0, 0.3, 2.2}); }
    void canvasPaintsLikeThePainter() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        const auto frames = runFrames(type, scale, 12);
        EffectCanvas canvas;
        for (int frame = 0; frame < int(frames.size()); ++frame) {
            const auto& states = frames[size_t(frame)];
            const QImage want = painted(states, QSize(400, 400));
            QImage got = blankImage(QSize(400, 400));
            {
                QPainter painter(&got);
                canvas.paint(painter, states);
            }
            const QString difference = differenceFromThePainter(want, got, states);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QString("frame %1: %2").arg(frame).arg(difference)));
        }
    }

    void partialOutlineRunsClockwiseFromItsStart_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<QPointF>>("inkedAt");
        QTest::addColumn<QList<QPointF>>("blankAt");
        const QPointF c(100, 100);
        // Square of half side 30 (scale 2): top edge first.
        QTest::newRow("square quarter")
            << "rectStroke" << 0.25 << QList<QPointF>{c + QPointF(-20, -30), c + QPointF(20, -30)}
            << QList<QPointF>{c + QPointF(30, 0), c + QPointF(0, 30), c + QPointF(-30, 0)};
        QTest::newRow("square half")
            << "rectStroke" << 0.5 << QList<QPointF>{c + QPointF(0, -30), c + QPointF(30, 0)}
            << QList<QPointF>{c + QPointF(0, 30), c + QPointF(-30, 0)};
        QTest::newRow("square three quarters")
            << "rectStroke" << 0.75 << QList<QPointF>{c + QPointF(30, 0), c + QPointF(0, 30)}
            << QList<QPointF>{c + QPointF(-30, 0)};
        // Circle of radius 40 (scale 2) starting 30° above the rightmost point.
        QTest::newRow("circle quarter")
            << "circleStroke" << 0.25 << QList<QPointF>{onCircle(c, 40, -20), onCircle(c, 40, 50)}
            << QList<QPointF>{onCircle(c, 40, -60), onCircle(c, 40, 120), onCircle(c, 40, 200)};
        QTest::newRow("circle half")
            << "circleStroke" << 0.5 << QList<QPointF>{onCircle(c, 40, 0), onCircle(c, 40, 140)}
            << QList<QPointF>{onCircle(c, 40, 200), onCircle(c, 40, 270)};
    }
    void partialOutlineRunsClockwiseFromItsStart() {
        QFETCH(QString, type);
        QFETCH(double, fraction);
        QFETCH(QList<QPointF>, inkedAt);
        QFETCH(QList<QPointF>, blankAt);
        auto states = effectStateAt(effectNamed(type), {QPointF(100, 100), 2.0, 1.0}, 100.0);
        states[0].dashFraction = fraction;
        const QImage image = painted(states, QSize(200, 200));
        for (const QPointF& p : inkedAt)
            QVERIFY2(inked(image, p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPointF& p : blankAt)
            QVERIFY2(!inked(image, p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    void playerPlaysOnlyKnownTypes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("plays");
        QTest::newRow("empty") << ""
                               << "ripple";
        QTest::newRow("ripple") << "ripple"
                                << "ripple";
        QTest::newRow("spiral") << "spiral"
                                << "spiral";
        QTest::newRow("unknown") << "sparkle"
                                 << "";
    }
    void playerPlaysOnlyKnownTypes() {
        QFETCH(QString, type);
        QFETCH(QString, plays);
        ClickEffectPlayer player(fixedDelay(100));
        QCOMPARE(player.play(type, {kClick, 1.0, 1.0}, 0.0), !plays.isEmpty());
        QCOMPARE(player.isRunning(), !plays.isEmpty());
        for (const EffectDescriptor& e : clickEffects())
            QCOMPARE(player.isRunning(QString::fromLatin1(e.name)), plays == QLatin1String(e.name));
        player.advance(50.0);
        QCOMPARE(player.takeDirtyRect().isEmpty(), plays.isEmpty());
    }

    void newClickRestartsTheEffectAtTheNewPoint() {
        ClickEffectPlayer player(fixedDelay(100));
        const QPointF first(50, 50);
        const QPointF second(300, 200);
        player.play(u"ripple", {first, 1.0, 1.0}, 1000.0);
        player.advance(1150.0);
        const QRectF firstBounds = effectBounds(player.states(u"ripple"));
        QVERIFY(firstBounds.contains(first));
        player.takeDirtyRect();

        // The second click is at speed 2: its run is (100 + 300) / 2 = 200 ms.
        player.play(u"ripple", {second, 1.0, 2.0}, 1200.0);
        const EffectDescriptor ripple = *player.effect(u"ripple");
        // The first run is cut off: its area is repainted and nothing of it remains.
        QVERIFY(player.takeDirtyRect().contains(firstBounds));
        for (const ElementState& e : player.states(u"ripple"))
            QVERIFY(!e.visible);
        for (double elapsed : {30.0, 60.0, 120.0}) {
            player.advance(1200.0 + elapsed);
            const auto now = player.states(u"ripple");
            const auto fresh = effectStateAt(ripple, {second, 1.0, 2.0}, elapsed);
            QCOMPARE(now.size(), fresh.size());
            for (size_t i = 0; i < fresh.size(); ++i) {
                QCOMPARE(now[i].centre, second);
                QCOMPARE(now[i].visible, fresh[i].visible);
                COMPARE_NEAR(now[i].radius, fresh[i].radius, 1e-12);
                COMPARE_NEAR(now[i].strokeWidth, fresh[i].strokeWidth, 1e-12);
            }
        }
        player.advance(1399.0);
        QVERIFY(player.isRunning());
        player.advance(1400.0);
        QVERIFY(!player.isRunning());
    }

    void differentEffectsRunIndependently() {
        ClickEffectPlayer player(fixedDelay(100));
        player.play(u"spiral", {QPointF(100, 100), 1.0, 1.0}, 0.0);
        player.play(u"rectStroke", {QPointF(300, 300), 1.0, 1.0}, 500.0);
        player.advance(650.0);
        QVERIFY(player.isRunning(u"spiral"));
        QVERIFY(player.isRunning(u"rectStroke"));
        const auto spiral = player.states(u"spiral");
        const auto expected =
            effectStateAt(*player.effect(u"spiral"), {QPointF(100, 100), 1, 1}, 650.0);
        COMPARE_NEAR(spiral[0].rotationDeg, expected[0].rotationDeg, 1e-12);
        COMPARE_NEAR(spiral[0].opacity, expected[0].opacity, 1e-12);
        player.advance(700.0);
        QVERIFY(!player.isRunning(u"spiral"));
        QVERIFY(player.isRunning(u"rectStroke"));
        player.advance(900.0);
        QVERIFY(!player.isRunning());
    }

    void burstOfClicksAllocatesNothing() {
        ClickEffectPlayer player(fixedDelay(100));
        const QStringView types[] = {u"ripple",     u"firework", u"spiral", u"circleStroke",
                                     u"rectStroke", u"",         u"nothing"};
        const long before = g_allocations.load();
        double now = 0;
        for (int click = 0; click < 100; ++click) {
            player.play(types[click % 7], {QPointF(click, 2 * click), 1.5, 2.0}, now);
            player.firstFrameMs(types[click % 7], 16);
            for (int frame = 0; frame < 3; ++frame) {
                now += 16.0;
                player.advance(now);
                player.takeDirtyRect();
            }
        }
        QCOMPARE(g_allocations.load() - before, 0L);
    }

    void layerAnimatesOnlyWhileAnEffectRuns() {
        QWidget page;
        page.resize(400, 300);
        ClickEffectLayer layer(&page, fixedDelay(100));
        QCOMPARE(layer.geometry(), page.rect());
        QVERIFY(layer.testAttribute(Qt::WA_TransparentForMouseEvents));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QVERIFY(!layer.play("glitter", QPointF(100, 100), 1.0, 1.0));
        QVERIFY(!layer.isAnimating());

        QVERIFY(layer.play("", QPointF(100, 100), 1.0, 1.0));
        QVERIFY(layer.isAnimating());
        QVERIFY(layer.player().isRunning(u"ripple"));
        QTRY_VERIFY_WITH_TIMEOUT(!layer.isAnimating(), 10000);
        QVERIFY(!layer.player().isRunning());

        page.resize(500, 350);
        QCOMPARE(layer.geometry(), page.rect());
    }

    void layerShowsTheRippleAtTheClick() {
        QWidget page;
        page.resize(400, 300);
        ClickEffectLayer layer(&page, fixedDelay(100));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // Slow and large, so that frames in mid-run are easy to catch.
        const QPointF click(150, 120);
        layer.play("ripple", click, 3.0, 0.1);
        const double reach = 50 * 3 + 4;
        QTRY_VERIFY_WITH_TIMEOUT(pixelsOfHue(layer.grab().toImage(), click, reach, 180) > 50, 4000);
        QTRY_VERIFY_WITH_TIMEOUT(pixelsOfHue(layer.grab().toImage(), click, reach, 300) > 20, 4000);
        // Nothing is painted away from the click.
        const QImage image = layer.grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (distance(QPointF(x, y), click) > reach)
                    QCOMPARE(qAlpha(image.pixel(x, y)), 0);
            }
        }
    }

    // An effect that grows out of nothing asks for its first frame the moment
    // it covers a pixel; one that shows at once, or not within a frame, keeps
    // the usual frame.
    void firstFrameComesWhenTheEffectCoversAPixel_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("withinAFrame");
        QTest::newRow("ripple") << "ripple" << 1.0 << 1.0 << true;
        QTest::newRow("empty type: ripple") << "" << 2.0 << 1.0 << true;
        QTest::newRow("circleStroke") << "circleStroke" << 1.0 << 1.0 << true;
        QTest::newRow("rectStroke") << "rectStroke" << 1.0 << 0.5 << true;
        QTest::newRow("firework: dots at once") << "firework" << 1.0 << 1.0 << false;
        QTest::newRow("spiral: dots at once") << "spiral" << 1.0 << 1.0 << false;
        QTest::newRow("tiny slow ripple") << "ripple" << 0.1 << 0.1 << false;
    }
    void firstFrameComesWhenTheEffectCoversAPixel() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        QFETCH(double, speed);
        QFETCH(bool, withinAFrame);
        constexpr int frameMs = 16;
        const PlayParams params{kClick, scale, speed};
        ClickEffectPlayer player(fixedDelay(100));
        QVERIFY(player.play(type, params, 1000.0));
        const int first = player.firstFrameMs(type, frameMs);

        const EffectDescriptor effect = effectNamed(type.isEmpty() ? "ripple" : type);
        auto covers = [&](double ms) {
            const auto states = effectStateAt(effect, params, ms);
            return std::any_of(states.begin(), states.end(), coversAPixel);
        };
        if (!withinAFrame) {
            QCOMPARE(first, frameMs);
            return;
        }
        QVERIFY(first > 0 && first < frameMs);
        QVERIFY(!covers(0.0));
        QVERIFY(!covers(first - 1));
        QVERIFY(covers(first));
        // What it covers then is on the pixels, not only in the sums.
        const QImage image = painted(effectStateAt(effect, params, first), QSize(300, 300));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) >= 32 ? 1 : 0;
        }
        QVERIFY2(inked >= 2, qPrintable(QString::number(inked)));
    }

    void layerDrawsAGrowingRippleSoonThenAtTheFrameRate() {
        QWidget page;
        page.resize(400, 300);
        RecordingLayer layer(&page, fixedDelay(100));
        QVERIFY(showQuietly(page, layer));

        const int interval = frameIntervalMs(&layer);
        ClickEffectPlayer reference(fixedDelay(100));
        reference.play(u"ripple", {QPointF(150, 120), 1.0, 1.0}, 0.0);
        const int first = reference.firstFrameMs(u"ripple", interval);
        QVERIFY(first < interval);

        layer.play("ripple", QPointF(150, 120), 1.0, 1.0);
        QVERIFY(layer.paintedRects.isEmpty()); // nothing to show at the click itself
        QVERIFY(layer.msUntilNextFrame() <= first);
        QTRY_VERIFY_WITH_TIMEOUT(!layer.paintedRects.isEmpty(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!layer.isAnimating(), 10000);
        // After the early one, frames come at the screen's rate, not every few ms.
        const double runMs = effectRunMs(effectNamed("ripple"), 1.0);
        QVERIFY2(layer.paintedRects.size() <= int(std::ceil(runMs / interval)) + 3,
                 qPrintable(QString::number(layer.paintedRects.size())));
    }

    void layerRepaintsOnlyAroundTheEffect() {
        QWidget page;
        page.resize(600, 400);
        RecordingLayer layer(&page, fixedDelay(100));
        QVERIFY(showQuietly(page, layer));

        const QPointF click(150, 150);
        layer.play("firework", click, 1.0, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!layer.isAnimating(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!layer.paintedRects.isEmpty(), 2000);
        QTest::qWait(50);

        // A dot reaches 60 + 5 from the click; the repaint adds a little slack.
        const QRect around = QRectF(click - QPointF(70, 70), QSizeF(140, 140)).toAlignedRect();
        for (const QRect& r : layer.paintedRects) {
            QVERIFY2(around.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(r.x())
                                                        .arg(r.y())
                                                        .arg(r.width())
                                                        .arg(r.height())));
        }
    }
};

QTEST_MAIN(TestClickEffects)
#include "tst_clickeffects.moc"
