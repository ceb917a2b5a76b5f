// The pointer's highlight: the sampler that folds motion into one position a
// frame, the host's follower that runs only while a highlight is on, the
// geometry of what a move repaints, the pixels the layer paints, and the
// spotlight's switch over the stored setting.

#include "fakes/FakeGlobalShortcuts.h"
#include "fakes/PanelHost.h"

#include "app/PointerFollow.h"
#include "core/PointerSampler.h"
#include "core/bus/InputEvents.h"
#include "pages/overlay/pointer/HighlightGeometry.h"
#include "pages/overlay/pointer/PointerHighlightLayer.h"
#include "pages/settings/SpotlightToggle.h"
#include "pages/shared/PointerHighlight.h"
#include "pages/shared/ShortcutManager.h"

#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {

using Position = std::optional<QPoint>;

Json parse(const QString& text) { return Json::parse(text.toStdString()); }

// What the layer shows, as a picture of the page.
QImage picture(QWidget& page) {
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    page.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

int alphaAt(const QImage& image, QPoint point) { return qAlpha(image.pixel(point)); }

const QColor kYellow = QColor(255, 220, 0, 115);

} // namespace

class TestPointerHighlight : public QObject {
    Q_OBJECT

private slots:
    // --- the sampler: one position a sample, none while resting ----------

    void samplerSendsOnlyMoves() {
        PointerSampler sampler;
        QCOMPARE(sampler.take({0, 0}), std::optional(PointerSample{0, 0})); // the first, even at 0,0
        QCOMPARE(sampler.take({0, 0}), std::nullopt);
        QCOMPARE(sampler.take({10, 0}), std::optional(PointerSample{10, 0}));
        QCOMPARE(sampler.take({10, 0}), std::nullopt);
        QCOMPARE(sampler.take({10, 0.5}), std::optional(PointerSample{10, 0.5}));
        sampler.reset();
        QCOMPARE(sampler.take({10, 0.5}), std::optional(PointerSample{10, 0.5}));
    }

    // --- the stored names and the spotlight's switch --------------------

    void storedNames_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("highlight");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("off") << "off" << int(PointerHighlight::Off) << "off";
        QTest::newRow("halo") << "halo" << int(PointerHighlight::Halo) << "halo";
        QTest::newRow("spotlight") << "spotlight" << int(PointerHighlight::Spotlight) << "spotlight";
        QTest::newRow("unknown") << "laser" << int(PointerHighlight::Off) << "off";
        QTest::newRow("case matters") << "Halo" << int(PointerHighlight::Off) << "off";
        QTest::newRow("empty") << "" << int(PointerHighlight::Off) << "off";
    }
    void storedNames() {
        QFETCH(QString, stored);
        QFETCH(int, highlight);
        QFETCH(QString, storedAgain);
        QCOMPARE(int(pointerHighlightOf(stored)), highlight);
        QCOMPARE(storedName(pointerHighlightOf(stored)), storedAgain);
    }

    void toggledSpotlight_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("next");
        using H = PointerHighlight;
        QTest::newRow("off: on") << int(H::Off) << int(H::Off) << int(H::Spotlight);
        QTest::newRow("halo: on") << int(H::Halo) << int(H::Halo) << int(H::Spotlight);
        QTest::newRow("on after halo: halo") << int(H::Spotlight) << int(H::Halo) << int(H::Halo);
        QTest::newRow("on after off: off") << int(H::Spotlight) << int(H::Off) << int(H::Off);
        QTest::newRow("on, nothing before it: off")
            << int(H::Spotlight) << int(H::Spotlight) << int(H::Off);
    }
    void toggledSpotlight() {
        QFETCH(int, current);
        QFETCH(int, before);
        QFETCH(int, next);
        QCOMPARE(int(tovik::toggledSpotlight(PointerHighlight(current), PointerHighlight(before))),
                 next);
    }

    // --- geometry: what a move repaints ---------------------------------

    void highlightSquares() {
        const HighlightLook halo{PointerHighlight::Halo, kYellow, 30};
        // Ring at 30, band of 10 beyond it, a pixel of slack: 41 each way.
        QCOMPARE(highlightRect(halo, {100, 200}), QRect(59, 159, 83, 83));
        const HighlightLook spot{PointerHighlight::Spotlight, kYellow, 30};
        QCOMPARE(holeRadius(30), 120.0);
        // Hole of 120, its soft edge out to 135, a pixel of slack.
        QCOMPARE(highlightRect(spot, {0, 0}), QRect(-136, -136, 273, 273));
        QCOMPARE(highlightRect({PointerHighlight::Off, kYellow, 30}, {5, 5}), QRect());
        // The smallest radius keeps a ring band of 3 px.
        QCOMPARE(haloReach(12), 16.0);
    }

    void movedArea_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Position>("before");
        QTest::addColumn<Position>("after");
        QTest::addColumn<QRegion>("area");
        const HighlightLook halo{PointerHighlight::Halo, kYellow, 30};
        const HighlightLook spot{PointerHighlight::Spotlight, kYellow, 30};
        const QPoint a(100, 200), b(104, 203);
        const int haloKind = int(PointerHighlight::Halo), spotKind = int(PointerHighlight::Spotlight);
        QTest::newRow("halo moved: old and new rings")
            << haloKind << Position(a) << Position(b)
            << (QRegion(highlightRect(halo, a)) + highlightRect(halo, b));
        QTest::newRow("halo resting: nothing") << haloKind << Position(a) << Position(a) << QRegion();
        QTest::newRow("halo arrives from another board")
            << haloKind << Position() << Position(b) << QRegion(highlightRect(halo, b));
        QTest::newRow("halo leaves for another board")
            << haloKind << Position(a) << Position() << QRegion(highlightRect(halo, a));
        QTest::newRow("pointer elsewhere all along") << spotKind << Position() << Position() << QRegion();
        QTest::newRow("spotlight moved: the holes only, never the whole veil")
            << spotKind << Position(a) << Position(b)
            << (QRegion(highlightRect(spot, a)) + highlightRect(spot, b));
        QTest::newRow("highlight off") << int(PointerHighlight::Off) << Position(a) << Position(b)
                                       << QRegion();
    }
    void movedArea() {
        QFETCH(int, kind);
        QFETCH(Position, before);
        QFETCH(Position, after);
        QFETCH(QRegion, area);
        const HighlightLook look{PointerHighlight(kind), kYellow, 30};
        QCOMPARE(tovik::movedArea(look, before, after), area);
        QVERIFY(tovik::movedArea(look, before, after).boundingRect().width() < 300);
    }

    // --- the layer's pixels ----------------------------------------------

    void haloIsARingAroundThePointerOnly() {
        QWidget page;
        page.resize(400, 300);
        PointerHighlightLayer layer(&page);
        layer.setLook({PointerHighlight::Halo, kYellow, 28});
        layer.setPointer({200, 150});
        QVERIFY(!layer.isHidden());
        const QImage image = picture(page);
        const QColor ring = image.pixelColor(200 + 28, 150);
        QVERIFY2(ring.alpha() >= 100, qPrintable(ring.name(QColor::HexArgb)));
        QVERIFY(ring.red() > ring.blue() && ring.green() > ring.blue()); // yellow
        QVERIFY(alphaAt(image, {200, 150}) < ring.alpha());               // softer inside
        QCOMPARE(alphaAt(image, {200 + 50, 150}), 0);                      // nothing beyond
        QCOMPARE(alphaAt(image, {10, 10}), 0);
    }

    void spotlightVeilsAllButTheHole() {
        QWidget page;
        page.resize(800, 600);
        PointerHighlightLayer layer(&page);
        layer.setLook({PointerHighlight::Spotlight, kYellow, 20}); // hole of 80
        layer.setPointer({400, 300});
        QImage image = picture(page);
        QCOMPARE(alphaAt(image, {400, 300}), 0);
        QCOMPARE(alphaAt(image, {400 + 70, 300}), 0);
        QCOMPARE(alphaAt(image, {10, 10}), 102); // black at 40 %
        QCOMPARE(qRed(image.pixel(10, 10)), 0);
        QCOMPARE(alphaAt(image, {400 + 95, 300}), 102); // beyond the soft edge
        QVERIFY(std::abs(alphaAt(image, {400 + 85, 300 + 85}) - 102) <= 1); // the square's corner
        const int edge = alphaAt(image, {400 + 85, 300});                     // on the soft edge
        QVERIFY2(edge > 0 && edge < 102, qPrintable(QString::number(edge)));

        // A pointer on another board: veiled whole.
        layer.setPointer({-5, 300});
        QCOMPARE(layer.pointer(), std::nullopt);
        image = picture(page);
        QCOMPARE(alphaAt(image, {400, 300}), 102);
    }

    void hiddenWhileOffOrDrawing() {
        QWidget page;
        page.resize(200, 200);
        page.show();
        PointerHighlightLayer layer(&page);
        QVERIFY(!layer.isVisible()); // off by default
        layer.setLook({PointerHighlight::Halo, kYellow, 28});
        QVERIFY(layer.isVisible());
        layer.setSuppressed(true);
        QVERIFY(!layer.isVisible());
        layer.setPointer({50, 50}); // followed while hidden, drawn once shown
        layer.setSuppressed(false);
        QVERIFY(layer.isVisible());
        QCOMPARE(layer.pointer(), Position(QPoint(50, 50)));
        layer.setLook({PointerHighlight::Off, kYellow, 28});
        QVERIFY(!layer.isVisible());
        QCOMPARE(alphaAt(picture(page), {50 + 28, 50}), 0);
    }

    // --- the host's follower ---------------------------------------------

    void followerSendsNothingWhileOff() {
        PanelHost host; // nothing stored: the defaults, highlight off
        int moves = 0;
        QObject listener;
        host.bus.listenApp(events::pointerMove, &listener, [&](const PointerEvent&) { ++moves; });
        double x = 0;
        PointerFollow follow(host.bus, host.stores, [&] { return PointerSample{x += 1, 0}; });
        QVERIFY(!follow.isFollowing());
        QTest::qWait(60); // frames would have passed, each with a new position
        QCOMPARE(moves, 0);
        QCOMPARE(x, 0.0); // the position was never even read
    }

    void followerSendsOneMoveAFrameWhileOn() {
        PanelHost host;
        host.memoryStore().values[kSettingsKey] = parse(R"({"mouse": {"pointerHighlight": "halo"}})");
        std::vector<PointerEvent> moves;
        QObject listener;
        host.bus.listenApp(events::pointerMove, &listener,
                           [&](const PointerEvent& move) { moves.push_back(move); });
        PointerSample position{100, 200};
        int samples = 0;
        PointerFollow follow(host.bus, host.stores, [&] {
            ++samples;
            return position;
        });
        QVERIFY(follow.isFollowing());
        // At once: boards that were dark hear where the pointer is.
        QCOMPARE(moves.size(), std::size_t(1));
        QCOMPARE(moves[0].x, 100.0);
        QTRY_VERIFY(samples >= 4); // frames go by while the pointer rests
        QCOMPARE(moves.size(), std::size_t(1));

        // Many motions between two frames are one move, to the last of them.
        for (int i = 1; i <= 50; ++i)
            position = {100.0 + i, 200};
        QTRY_COMPARE(moves.size(), std::size_t(2));
        QCOMPARE(moves[1].x, 150.0);

        follow.resend(); // a board was created: the same position again
        QTRY_COMPARE(moves.size(), std::size_t(3));
        QCOMPARE(moves[2].x, 150.0);

        // Off again: the timer stops, nothing more is read or sent.
        host.bus.emitEvent(EventTarget::all(), events::mouseSettingsUpdated,
                           parse(R"({"pointerHighlight": "off"})"));
        QVERIFY(!follow.isFollowing());
        const int samplesWhenOff = samples;
        position = {7, 7};
        QTest::qWait(60);
        QCOMPARE(samples, samplesWhenOff);
        QCOMPARE(moves.size(), std::size_t(3));
    }

    // The echo beside the pointer needs the moves as a highlight does, and
    // only while the echo is on; either one keeps the timer running.
    void followerRunsForTheEchoBesidePointer_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("following");
        QTest::newRow("beside the pointer")
            << R"({"keyboard": {"echoPosition": "pointer"}})" << true;
        QTest::newRow("echo off") << R"({"keyboard": {"echoPosition": "pointer",
                                                      "enableKeyboardEcho": false}})"
                                  << false;
        QTest::newRow("at the top") << R"({"keyboard": {"echoPosition": "top"}})" << false;
        QTest::newRow("at the top with the halo")
            << R"({"keyboard": {"echoPosition": "top"}, "mouse": {"pointerHighlight": "halo"}})"
            << true;
    }
    void followerRunsForTheEchoBesidePointer() {
        QFETCH(QString, stored);
        QFETCH(bool, following);
        PanelHost host;
        host.memoryStore().values[kSettingsKey] = parse(stored);
        int moves = 0;
        QObject listener;
        host.bus.listenApp(events::pointerMove, &listener, [&](const PointerEvent&) { ++moves; });
        PointerFollow follow(host.bus, host.stores, [] { return PointerSample{40, 50}; });
        QCOMPARE(follow.isFollowing(), following);
        QCOMPARE(moves, following ? 1 : 0);

        // The keyboard settings change: beside the pointer, then back to the bottom.
        host.bus.emitEvent(EventTarget::all(), events::keyboardSettingsUpdated,
                           parse(R"({"echoPosition": "pointer"})"));
        QVERIFY(follow.isFollowing());
        host.bus.emitEvent(EventTarget::all(), events::keyboardSettingsUpdated,
                           parse(R"({"echoPosition": "bottom"})"));
        QCOMPARE(follow.isFollowing(), stored.contains("halo"));
    }

    void followerWaitsForTheFirstMotion() {
        PanelHost host;
        host.memoryStore().values[kSettingsKey] =
            parse(R"({"mouse": {"pointerHighlight": "spotlight"}})");
        std::vector<PointerEvent> moves;
        QObject listener;
        host.bus.listenApp(events::pointerMove, &listener,
                           [&](const PointerEvent& move) { moves.push_back(move); });
        PointerSample position{0, 0}; // as stored before the hook reports any motion
        int samples = 0;
        PointerFollow follow(host.bus, host.stores, [&] {
            ++samples;
            return position;
        });
        QTRY_VERIFY(samples >= 3);
        QVERIFY(moves.empty());
        position = {3, 0};
        QTRY_COMPARE(moves.size(), std::size_t(1));
        position = {0, 0}; // from now on a corner like any other place
        QTRY_COMPARE(moves.size(), std::size_t(2));
        QCOMPARE(moves[1].x, 0.0);
    }

    // --- the spotlight's switch --------------------------------------------

    void toggleSwitchesTheStoredHighlight() {
        PanelHost host;
        host.memoryStore().values[kSettingsKey] =
            parse(R"({"mouse": {"pointerHighlight": "halo", "scale": 3}})");
        FakeGlobalShortcuts service;
        ShortcutManager shortcuts(service, [] {});
        SpotlightToggle spotlight(host.settings, shortcuts);
        QSignalSpy switched(&spotlight, &SpotlightToggle::switched);
        const auto stored = [&] {
            return QString::fromStdString(
                host.memoryStore().values[kSettingsKey]["mouse"]["pointerHighlight"]
                    .get<std::string>());
        };
        QVERIFY(!spotlight.isOn());

        spotlight.toggle();
        QCOMPARE(stored(), QString("spotlight"));
        QVERIFY(spotlight.isOn());
        spotlight.toggle();
        QCOMPARE(stored(), QString("halo")); // back to what was chosen before
        QCOMPARE(switched.size(), 2);
        QVERIFY(host.memoryStore().values[kSettingsKey]["mouse"]["scale"] == Json(3));

        // Its shortcut does the same; the panel's choice of "off" is what it returns to.
        QVERIFY(spotlight.moveShortcut(QString(), "Ctrl+Alt+S"));
        QVERIFY(host.settings.update(
            SectionChange<MouseSettings>().set(&MouseSettings::pointerHighlight,
                                               PointerHighlight::Off)));
        service.pressAndRelease("Ctrl+Alt+S");
        QCOMPARE(stored(), QString("spotlight"));
        service.pressAndRelease("Ctrl+Alt+S");
        QCOMPARE(stored(), QString("off"));
        // The drawing shortcut is not given away to it.
        QVERIFY(shortcuts.registerShortcut("Alt+`"));
        QVERIFY(!spotlight.moveShortcut("Ctrl+Alt+S", "Alt+`"));
        QVERIFY(service.isRegistered("Ctrl+Alt+S"));
    }

    void aRunStartedWithTheSpotlightSwitchesItOff() {
        PanelHost host;
        host.memoryStore().values[kSettingsKey] = parse(R"({"mouse": {"pointerHighlight": "spotlight"}})");
        FakeGlobalShortcuts service;
        ShortcutManager shortcuts(service, [] {});
        SpotlightToggle spotlight(host.settings, shortcuts);
        QVERIFY(spotlight.isOn());
        spotlight.toggle();
        QVERIFY(host.memoryStore().values[kSettingsKey]["mouse"]["pointerHighlight"] ==
                Json("off"));
        QVERIFY(!spotlight.isOn());
    }
};

QTEST_MAIN(TestPointerHighlight)
#include "tst_pointer_highlight.moc"
