// The overlay page against a fake window and a bus with the host's store and
// OS commands: modes and their window operations, click relay, echo and
// settings, language, keep-visible.

#include "fakes/FakeWindowHost.h"
#include "fakes/MemoryStoreService.h"

#include "app/commands/StoreCommands.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"
#include "pages/overlay/Notice.h"
#include "pages/overlay/OverlayPage.h"
#include "pages/overlay/echo/EchoBubble.h"
#include "pages/overlay/echo/EchoLayout.h"
#include "pages/overlay/effects/ClickEffectLayer.h"
#include "pages/overlay/pointer/PointerHighlightLayer.h"
#include "pages/overlay/timer/BreakTimerView.h"
#include "pages/overlay/whiteboard/WhiteBoard.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

using namespace tovik;

class TestOverlayPage : public QObject {
    Q_OBJECT

    std::unique_ptr<HostBus> bus;
    std::unique_ptr<MemoryStoreService> stores;
    std::unique_ptr<FakeWindow> window;
    std::unique_ptr<OverlayPage> page;

    void store(const Json& settings) {
        stores->open("settings.bin").value()->set("settings", settings);
    }

    void start() {
        page = std::make_unique<OverlayPage>(*window, *bus);
        page->view()->resize(1920, 1080);
        window->operations.clear();
    }

    void send(const char* name, const Json& payload, bool toBoard = false) {
        bus->emitEvent(toBoard ? EventTarget::label("motion-board-1") : EventTarget::all(), name,
                       payload);
    }

private slots:
    void init() {
        bus = std::make_unique<HostBus>();
        stores = std::make_unique<MemoryStoreService>();
        registerStoreCommands(*bus, *stores);
        bus->registerCommand("os_type", {}, [](const Json&, CommandReply reply) {
            reply(Json("linux"));
        });
        window = std::make_unique<FakeWindow>("motion-board-1");
        window->position = QPoint(1920, 0);
        window->visible = true;
    }
    void cleanup() {
        page.reset();
        window.reset();
        stores.reset();
        bus.reset();
    }

    void startsClickThrough() {
        page = std::make_unique<OverlayPage>(*window, *bus);
        QCOMPARE(window->operations, QStringList({"focusable off", "ignoreCursor on"}));
        QVERIFY(page->isClickThrough());
    }

    void toggleSwitchesModeWithWindowOperationsInOrder() {
        start();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(!page->isClickThrough());
        QCOMPARE(window->operations,
                 QStringList({"focusable on", "ignoreCursor off", "focus", "takeKeyboard"}));
        QVERIFY(page->notice().isOpen());
        QCOMPARE(page->notice().message(), QString("进入绘制模式"));
        QVERIFY(page->whiteBoard().isVisibleTo(page->view()));

        window->operations.clear();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(page->isClickThrough());
        QCOMPARE(window->operations,
                 QStringList({"focusable off", "hide off", "show on", "ignoreCursor on"}));
        QVERIFY(!page->whiteBoard().isVisibleTo(page->view()));
    }

    // The timer takes the clicks and the keyboard of its own board only, from
    // the stored minutes; Escape gives the board back to click-through.
    void breakTimerTakesTheBoardUntilEnded() {
        store(Json{{"drawing", {{"timerMinutes", 25}}}});
        start();
        send("start-break-timer", nullptr, true);
        const BreakTimerView& timer = page->breakTimer();
        QVERIFY(timer.isVisibleTo(page->view()));
        QCOMPARE(timer.clockText(), QString("25:00"));
        QCOMPARE(timer.geometry(), page->view()->rect());
        QCOMPARE(window->operations,
                 QStringList({"focusable on", "ignoreCursor off", "focus", "takeKeyboard"}));
        QVERIFY(page->isClickThrough()); // the mode of the sheet is not touched
        QVERIFY(!page->drawsNothing());

        window->operations.clear();
        QTest::keyClick(page->view()->findChild<BreakTimerView*>(), Qt::Key_Escape);
        QVERIFY(!timer.isVisibleTo(page->view()));
        QCOMPARE(window->operations,
                 QStringList({"focusable off", "hide off", "show on", "ignoreCursor on"}));
        QVERIFY(page->drawsNothing());
    }

    // Over the sheet and the notice, under the click effects and the bubble,
    // also once it has been started.
    void breakTimerLiesBetweenTheNoticeAndTheEffects() {
        start();
        send("toggle-cursor-events", nullptr, true);
        send("start-break-timer", nullptr, true);
        const QObjectList layers = page->view()->children();
        const auto* bubble = page->view()->findChild<EchoBubble*>();
        QVERIFY(bubble);
        const qsizetype timer = layers.indexOf(&page->breakTimer());
        QVERIFY(layers.indexOf(&page->notice()) < timer);
        QVERIFY(timer < layers.indexOf(&page->effects()));
        QVERIFY(timer < layers.indexOf(bubble));
    }

    void breakTimerForAnotherBoardIsNotHeard() {
        start();
        bus->emitEvent(EventTarget::label("motion-board-0"), "start-break-timer", nullptr);
        QVERIFY(!page->breakTimer().isVisibleTo(page->view()));
        QVERIFY(window->operations.isEmpty());
    }

    // Over the drawing sheet the timer keeps the board until it is ended,
    // even when drawing mode is left meanwhile; then the sheet's mode stands.
    void breakTimerOverTheSheet() {
        start();
        send("toggle-cursor-events", nullptr, true);
        send("start-break-timer", nullptr, true);
        window->operations.clear();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(page->isClickThrough());
        QVERIFY(page->breakTimer().isRunning());
        QCOMPARE(window->operations, QStringList());

        QTest::keyClick(page->view()->findChild<BreakTimerView*>(), Qt::Key_Escape);
        QCOMPARE(window->operations,
                 QStringList({"focusable off", "hide off", "show on", "ignoreCursor on"}));
    }

    void aSheetWithoutTheKeyboardSaysSoInItsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("beginning");
        QTest::newRow("English") << "en-US" << "The sheet could not take the keyboard";
        QTest::newRow("German") << "de-DE" << "Das Blatt konnte die Tastatur nicht";
        QTest::newRow("Chinese") << "zh-CN" << "画布未能获得键盘";
    }
    void aSheetWithoutTheKeyboardSaysSoInItsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, beginning);
        store(Json{{"language", language.toStdString()}});
        window->failing["takeKeyboard"] = "another program holds the keyboard";
        start();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(!page->isClickThrough());
        QVERIFY(page->notice().isOpen());
        QVERIFY2(page->notice().message().startsWith(beginning),
                 qPrintable(page->notice().message()));
        // Read at leisure, and whole.
        QVERIFY(page->notice().fits(page->notice().message()));
        QTest::qWait(Notice::kAutoCloseMs + Notice::kLeaveMs + 100);
        QVERIFY(page->notice().isOpen());
    }

    void everyLanguageSaysItWhole() {
        start();
        for (const QString& language : whiteBoardLanguages()) {
            const WhiteBoardTexts texts(language);
            const QString message = texts.text("keyboard.notTaken");
            QVERIFY2(message != "keyboard.notTaken", qPrintable(language));
            QVERIFY2(page->notice().fits(message), qPrintable(language));
        }
    }

    void toggleForAnotherBoardIsNotHeard() {
        start();
        bus->emitEvent(EventTarget::label("motion-board-0"), "toggle-cursor-events", nullptr);
        QVERIFY(page->isClickThrough());
        QVERIFY(window->operations.isEmpty());
    }

    void eachToggleReportsTheSheetToTheHost() {
        QStringList reports;
        bus->registerCommand("board_drawing", {}, [&reports](const Json& args, CommandReply reply) {
            reports << QString::fromStdString(args.dump());
            reply(Json());
        });
        start();
        QCOMPARE(reports, QStringList()); // a new board draws nothing and says nothing
        send("toggle-cursor-events", nullptr, true);
        send("toggle-cursor-events", nullptr, true);
        QCOMPARE(reports, (QStringList{R"({"board":"motion-board-1","drawing":true})",
                                       R"({"board":"motion-board-1","drawing":false})"}));
    }

    void noticeClosesByItself() {
        start();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(page->notice().isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notice().isOpen(), 5000);
        QCOMPARE(page->notice().message(), QString());
    }

    void noticeLiesUnderTheEffectsAndTheBubble() {
        start();
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(page->notice().isOpen());
        // Siblings paint in the order of their parent's children.
        const QObjectList layers = page->view()->children();
        const auto* bubble = page->view()->findChild<EchoBubble*>();
        QVERIFY(bubble);
        const qsizetype notice = layers.indexOf(&page->notice());
        QVERIFY(notice >= 0);
        QVERIFY(notice < layers.indexOf(&page->effects()));
        QVERIFY(notice < layers.indexOf(bubble));
    }

    // The pointer's highlight: under everything else the board shows, moved
    // by "pointer-move" in desktop pixels, hidden while the board draws.
    void highlightFollowsThePointerUnderTheOtherLayers() {
        store(Json{{"mouse", {{"pointerHighlight", "halo"}}}});
        window->scale = 2; // monitor 1 at 1920 physical pixels, twice as dense
        start();
        const auto* layer = page->view()->findChild<PointerHighlightLayer*>();
        QVERIFY(layer);
        QVERIFY(!layer->isHidden());
        QCOMPARE(layer->look().radius, 28.0);
        const QObjectList layers = page->view()->children();
        const qsizetype highlight = layers.indexOf(const_cast<PointerHighlightLayer*>(layer));
        QVERIFY(highlight >= 0);
        for (const QObject* above : {static_cast<const QObject*>(&page->notice()),
                                     static_cast<const QObject*>(&page->effects()),
                                     static_cast<const QObject*>(
                                         page->view()->findChild<EchoBubble*>())})
            QVERIFY(highlight < layers.indexOf(const_cast<QObject*>(above)));

        send("pointer-move", PointerEvent{1920 + 200, 100}.toJson());
        QCOMPARE(layer->pointer(), std::optional(QPoint(100, 50)));
        send("pointer-move", PointerEvent{300, 100}.toJson()); // on monitor 0
        QCOMPARE(layer->pointer(), std::nullopt);

        send("toggle-cursor-events", nullptr, true);
        QVERIFY(layer->isHidden());
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(!layer->isHidden());

        // Switched off: hidden, and later moves are not even followed.
        send("mouse-settings-updated", Json{{"pointerHighlight", "off"}});
        QVERIFY(layer->isHidden());
        send("pointer-move", PointerEvent{1920 + 200, 100}.toJson());
        QCOMPARE(layer->pointer(), std::nullopt);
    }

    void clicksOnTheDrawingBoard_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("noticeStays");
        QTest::addColumn<bool>("draws");
        // The notice spans x 1596-1895, y 24-75; its close button x 1856-1883, y 36-63.
        const QPoint away(500, 500), onNotice(1700, 50), closeButton(1870, 50);
        QTest::newRow("click away") << Qt::LeftButton << away << away << true << false << true;
        QTest::newRow("stroke away, played at its end")
            << Qt::LeftButton << away << QPoint(900, 700) << true << false << true;
        QTest::newRow("stroke onto the notice")
            << Qt::LeftButton << away << onNotice << true << false << true;
        QTest::newRow("click on the notice")
            << Qt::LeftButton << onNotice << onNotice << true << true << false;
        QTest::newRow("click on its close button")
            << Qt::LeftButton << closeButton << closeButton << true << false << false;
        QTest::newRow("right button") << Qt::RightButton << away << away << false << true << false;
    }
    void clicksOnTheDrawingBoard() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, plays);
        QFETCH(bool, noticeStays);
        QFETCH(bool, draws);
        store(Json{{"mouse", {{"enableClickEffect", true}, {"clickEffectType", "ripple"}}}});
        start();
        page->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(page->view()));
        send("toggle-cursor-events", nullptr, true);
        QVERIFY(page->notice().isOpen());
        QWindow* window = page->view()->windowHandle();

        // Clear of the previous row's click, so that this is no double click.
        const int later = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
        QTest::mousePress(window, button, {}, press, later);
        QVERIFY2(!page->effects().isAnimating(), "played at the press");
        QTest::mouseMove(window, (press + release) / 2);
        QTest::mouseMove(window, release);
        QTest::mouseRelease(window, button, {}, release);

        QCOMPARE(page->effects().isAnimating(), plays);
        if (plays) {
            for (const ElementState& element : page->effects().player().states(u"ripple"))
                QCOMPARE(element.centre, QPointF(release));
        }
        QCOMPARE(page->notice().isOpen(), noticeStays);
        QCOMPARE(page->whiteBoard().history().items().size(), draws ? 1u : 0u);
    }

    void clickRelay_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("plays");
        QTest::newRow("on this monitor") << true << false << 2000.0 << true;
        QTest::newRow("on the other monitor") << true << false << 500.0 << false;
        QTest::newRow("effects switched off") << false << false << 2000.0 << false;
        QTest::newRow("drawing mode ignores the host's clicks") << true << true << 2000.0 << false;
    }
    void clickRelay() {
        QFETCH(bool, enabled);
        QFETCH(bool, drawing);
        QFETCH(double, x);
        QFETCH(bool, plays);
        store(Json{{"mouse", {{"enableClickEffect", enabled}, {"clickEffectType", "ripple"}}}});
        start();
        if (drawing)
            send("toggle-cursor-events", nullptr, true);
        send("mouse-click", Json{{"x", x}, {"y", 300}});
        QCOMPARE(page->effects().isAnimating(), plays);
    }

    void effectsStayOffUntilTheSettingsAreRead() {
        stores->openError = "store unavailable";
        start();
        send("mouse-click", Json{{"x", 2000}, {"y", 300}});
        QVERIFY(!page->effects().isAnimating());
        send("mouse-settings-updated", Json{{"enableClickEffect", true}});
        send("mouse-click", Json{{"x", 2000}, {"y", 300}});
        QVERIFY(page->effects().isAnimating());
    }

    void echoFollowsKeysAndSettings() {
        store(Json{{"keyboard", {{"enableKeyboardEcho", true}, {"enableClickEcho", true}}}});
        start();
        send("key-press", Json{{"key", "ShiftLeft"}});
        send("key-press", Json{{"key", "KeyA"}});
        QCOMPARE(page->echoText(), QString("[ Shift+KeyA ]"));
        send("key-release", Json{{"key", "KeyA"}});
        QCOMPARE(page->echoText(), QString("[ Shift ]"));
        send("refresh-monitors", nullptr);
        QCOMPARE(page->echoText(), QString());

        send("key-press", Json{{"key", "KeyB"}});
        send("input-lost", nullptr);
        QCOMPARE(page->echoText(), QString());

        send("key-press", Json{{"key", "KeyC"}});
        send("keyboard-settings-updated", Json{{"enableKeyboardEcho", false}});
        QCOMPARE(page->echoText(), QString());
        send("key-press", Json{{"key", "KeyD"}});
        QCOMPARE(page->echoText(), QString());
    }

    // Beside the pointer: a key takes the hook's last position, each move on
    // this board places the bubble by it, the pointer on another board puts
    // it at the bottom; in its place at the bottom, moves change nothing.
    void echoBesideThePointerFollowsItsMoves() {
        store(Json{{"keyboard", {{"echoPosition", "pointer"}}}});
        MOUSE_POSITION.store(1920 + 100, 100);
        start();
        const auto* bubble = page->view()->findChild<EchoBubble*>();
        QVERIFY(bubble);
        send("key-press", Json{{"key", "KeyA"}});
        QCOMPARE(bubble->bubbleRect().topLeft(), QPointF(124, 124));
        send("pointer-move", PointerEvent{1920 + 200, 150}.toJson());
        QCOMPARE(bubble->bubbleRect().topLeft(), QPointF(224, 174));
        send("pointer-move", PointerEvent{300, 100}.toJson()); // on monitor 0
        QCOMPARE(bubble->bubbleRect().bottom(), bubble->height() - kEchoRowBottomPx);

        send("keyboard-settings-updated", Json{{"echoPosition", "bottom"}});
        send("key-press", Json{{"key", "KeyB"}});
        const QRectF placed = bubble->bubbleRect();
        QCOMPARE(placed.bottom(), bubble->height() - kEchoRowBottomPx);
        send("pointer-move", PointerEvent{1920 + 200, 100}.toJson());
        QCOMPARE(bubble->bubbleRect(), placed);
        MOUSE_POSITION.store(0, 0);
    }

    // The wheel, like a key, shows only on the pointer's board when asked.
    void wheelEchoHonoursTheMonitorChoice() {
        store(Json{{"keyboard", {{"enableWheelEcho", true}, {"echoMonitors", "pointer"}}}});
        start();
        MOUSE_POSITION.store(300, 100); // on monitor 0
        send("mouse-wheel", Json{{"direction", "down"}});
        QCOMPARE(page->echoText(), QString());
        MOUSE_POSITION.store(1920 + 300, 100);
        send("mouse-wheel", Json{{"direction", "down"}});
        QVERIFY(!page->echoText().isEmpty());
        MOUSE_POSITION.store(0, 0);
    }

    // A typed key reaches the echo as it is: no JSON is made on the way.
    void typedKeysReachTheEchoWithoutJson() {
        QLoggingCategory::setFilterRules("tovik.bus.debug=false");
        start();
        QObject probe;
        QStringList seen;
        // Heard after the page's own listener, which was added first.
        bus->listenAppPayload(events::keyPress.name, &probe, [&](const BusPayload& payload) {
            const KeyEvent* key = payload.get<KeyEvent>();
            seen << (key ? key->key : QStringLiteral("untyped")) +
                        (payload.jsonMade() ? QStringLiteral(" json") : QString());
        });
        bus->emitEvent(EventTarget::all(), events::keyPress, KeyEvent{"ShiftLeft"});
        bus->emitEvent(EventTarget::all(), events::keyPress, KeyEvent{"KeyA"});
        QCOMPARE(page->echoText(), QString("[ Shift+KeyA ]"));
        bus->emitEvent(EventTarget::all(), events::keyRelease, KeyEvent{"KeyA"});
        QCOMPARE(page->echoText(), QString("[ Shift ]"));
        QCOMPARE(seen, (QStringList{"ShiftLeft", "KeyA"}));
        QLoggingCategory::setFilterRules({});
    }

    void focusedBoardDropsPresses() {
        start();
        window->focused = true;
        send("key-press", Json{{"key", "KeyA"}});
        QCOMPARE(page->echoText(), QString());
    }

    void modeSwitchClearsTheEcho() {
        start();
        send("key-press", Json{{"key", "KeyA"}});
        QCOMPARE(page->echoText(), QString("[ KeyA ]"));
        send("toggle-cursor-events", nullptr, true);
        QCOMPARE(page->echoText(), QString());
    }

    void storedLanguageAndUpdates() {
        store(Json{{"language", "en-US"}});
        start();
        QCOMPARE(page->language(), QString("en-US"));
        send("key-press", Json{{"key", "Kp0"}});
        QCOMPARE(page->echoText(), QString("[ NumPad 0 ]"));
        send("language-updated", Json{{"language", "zh-CN"}});
        QCOMPARE(page->language(), QString("zh-CN"));
        QCOMPARE(page->whiteBoard().interfaceLanguage(), QString("zh-CN"));
        send("key-press", Json{{"key", "Kp1"}});
        QCOMPARE(page->echoText(), QString("[ NumPad 0+小键盘1 ]"));
    }

    void keepVisibleRepairsAHiddenBoard() {
        start();
        window->visible = false;
        QTRY_VERIFY_WITH_TIMEOUT(window->visible, 3000);
        QCOMPARE(window->operations,
                 QStringList({"show on", "unminimize off", "alwaysOnBottom off", "alwaysOnTop on"}));
        window->operations.clear();
        QTest::qWait(OverlayPage::kKeepVisibleMs + 200);
        QVERIFY(window->operations.isEmpty()); // a visible board is left alone
    }
};

QTEST_MAIN(TestOverlayPage)
#include "tst_overlaypage.moc"
