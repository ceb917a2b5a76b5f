// What the listener makes of each hook event: which bus events, in which order.

#include "fakes/LogCapture.h"

#include "app/InputListener.h"
#include "core/Logging.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"

#include <QLoggingCategory>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <thread>

using namespace tovik;

namespace {

class NamingHook : public InputHook {
public:
    Status run(const Callback&) override { return Error{"NoHook"}; }
    void stop() override {}
    QString keyName(unsigned keycode) const override { return QStringLiteral("Key%1").arg(keycode); }
};

// A hook whose display server goes away while it runs.
class LosingHook : public NamingHook {
public:
    Status run(const Callback& callback) override {
        callback(HookEvent{HookEvent::Kind::Lost});
        return Error{kConnectionLost};
    }
};

HookEvent key(HookEvent::Kind kind, unsigned code) {
    HookEvent e;
    e.kind = kind;
    e.keycode = code;
    return e;
}

// A layout that types "<code>/<modifiers>" and notes what it was told.
class NotingLayout : public KeyboardLayout {
public:
    explicit NotingLayout(QStringList& told) : m_told(told) {}
    std::optional<QString> pressText(unsigned keycode, unsigned modifiers) override {
        m_told << QStringLiteral("press %1").arg(keycode);
        return QStringLiteral("%1/%2").arg(keycode).arg(modifiers);
    }
    void release(unsigned keycode) override { m_told << QStringLiteral("release %1").arg(keycode); }
    void lostTrack() override { m_told << QStringLiteral("lost track"); }

private:
    QStringList& m_told;
};

HookEvent keyWith(HookEvent::Kind kind, unsigned code, unsigned modifiers) {
    HookEvent e = key(kind, code);
    e.modifiers = modifiers;
    return e;
}

HookEvent button(HookEvent::Kind kind, HookEvent::Button b) {
    HookEvent e;
    e.kind = kind;
    e.button = b;
    return e;
}

HookEvent wheel(HookEvent::Scroll scroll) {
    HookEvent e;
    e.kind = HookEvent::Kind::Wheel;
    e.scroll = scroll;
    return e;
}

HookEvent move(double x, double y) {
    HookEvent e;
    e.kind = HookEvent::Kind::PointerMove;
    e.x = x;
    e.y = y;
    return e;
}

using Press = HookEvent::Kind;
using B = HookEvent::Button;

} // namespace

Q_DECLARE_METATYPE(HookEvent)

class TestInputListener : public QObject {
    Q_OBJECT

    HostBus bus;
    QObject context;
    QStringList seen;

    void listen() {
        for (const char* name :
             {"key-press", "key-release", "mouse-click", "input-lost", "mouse-wheel"})
            bus.listenApp(name, &context, [this, name](const Json& payload) {
                seen << QStringLiteral("%1 %2").arg(name, toQString(payload));
            });
    }

private slots:
    void initTestCase() { listen(); }
    void init() {
        seen.clear();
        MOUSE_X = 0;
        MOUSE_Y = 0;
    }

    void events_data() {
        QTest::addColumn<QList<HookEvent>>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left click before any move")
            << QList<HookEvent>{button(Press::ButtonPress, B::Left),
                                button(Press::ButtonRelease, B::Left)}
            << QStringList{R"(mouse-click {"x":0.0,"y":0.0})", R"(key-press {"key":"LClick"})",
                           R"(key-release {"key":"LClick"})"};
        QTest::newRow("left click after moves carries the last position")
            << QList<HookEvent>{move(10, 20), move(500, 300), button(Press::ButtonPress, B::Left)}
            << QStringList{R"(mouse-click {"x":500.0,"y":300.0})", R"(key-press {"key":"LClick"})"};
        QTest::newRow("right click has no mouse-click")
            << QList<HookEvent>{button(Press::ButtonPress, B::Right),
                                button(Press::ButtonRelease, B::Right)}
            << QStringList{R"(key-press {"key":"RClick"})", R"(key-release {"key":"RClick"})"};
        QTest::newRow("middle click")
            << QList<HookEvent>{button(Press::ButtonPress, B::Middle),
                                button(Press::ButtonRelease, B::Middle)}
            << QStringList{R"(key-press {"key":"MClick"})", R"(key-release {"key":"MClick"})"};
        QTest::newRow("other buttons and wheel say nothing")
            << QList<HookEvent>{button(Press::ButtonPress, B::Other),
                                button(Press::ButtonRelease, B::Other),
                                HookEvent{HookEvent::Kind::Wheel}}
            << QStringList{};
        QTest::newRow("keys by the hook's names")
            << QList<HookEvent>{key(Press::KeyPress, 38), key(Press::KeyPress, 38),
                                key(Press::KeyRelease, 38)}
            << QStringList{R"(key-press {"key":"Key38"})", R"(key-press {"key":"Key38"})",
                           R"(key-release {"key":"Key38"})"};
        QTest::newRow("lost input") << QList<HookEvent>{HookEvent{HookEvent::Kind::Lost}}
                                    << QStringList{"input-lost null"};
    }
    void events() {
        QFETCH(QList<HookEvent>, input);
        QFETCH(QStringList, expected);
        InputListener listener(bus, std::make_unique<NamingHook>());
        for (const HookEvent& e : input)
            listener.handle(e);
        QCOMPARE(seen, expected);
    }

    // Keys and clicks cross as C++ values: the key name stays a QString, and
    // without a JSON listener or the bus log no JSON is made.
    void inputCrossesTyped() {
        QLoggingCategory::setFilterRules("tovik.bus.debug=false");
        HostBus typedBus;
        QObject probe;
        QStringList heard;
        for (const QString& event : {events::keyPress.name, events::keyRelease.name})
            typedBus.listenAppPayload(event, &probe, [&](const BusPayload& payload) {
                const KeyEvent* key = payload.get<KeyEvent>();
                heard << (key ? key->key : QStringLiteral("untyped")) +
                             (payload.jsonMade() ? QStringLiteral(" json") : QString());
            });
        typedBus.listenAppPayload(events::mouseClick.name, &probe, [&](const BusPayload& payload) {
            const ClickEvent* click = payload.get<ClickEvent>();
            heard << (click ? QStringLiteral("click %1,%2").arg(click->x).arg(click->y)
                            : QStringLiteral("untyped")) +
                         (payload.jsonMade() ? QStringLiteral(" json") : QString());
        });
        InputListener listener(typedBus, std::make_unique<NamingHook>());
        listener.handle(key(Press::KeyPress, 38));
        listener.handle(key(Press::KeyRelease, 38));
        listener.handle(move(5, 6));
        listener.handle(button(Press::ButtonPress, B::Left));
        QCOMPARE(heard, (QStringList{"Key38", "Key38", "click 5,6", "LClick"}));
        QLoggingCategory::setFilterRules({});
    }

    // Wheel notches reach the bus only while the wheel echo asks for them;
    // a notch's release (no direction) never does.
    void wheelEvents_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("off by default") << false << QStringList{};
        QTest::newRow("on") << true
                            << QStringList{R"(mouse-wheel {"direction":"up"})",
                                           R"(mouse-wheel {"direction":"down"})",
                                           R"(mouse-wheel {"direction":"left"})",
                                           R"(mouse-wheel {"direction":"right"})"};
    }
    void wheelEvents() {
        QFETCH(bool, on);
        QFETCH(QStringList, expected);
        InputListener listener(bus, std::make_unique<NamingHook>());
        if (on)
            listener.setWheelEvents(true);
        using S = HookEvent::Scroll;
        for (S scroll : {S::Up, S::None, S::Down, S::None, S::Left, S::Right})
            listener.handle(wheel(scroll));
        QCOMPARE(seen, expected);
    }

    // A press carries its text only while key text is on, and the layout is
    // told nothing otherwise; it hears of every key it missed meanwhile
    // (hidden keys too) as lost track. Media keys are none of its keys.
    void keyText_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("off by default")
            << false << false
            << QStringList{R"(key-press {"key":"Key38"})", R"(key-release {"key":"Key38"})",
                           R"(key-press {"key":"VolumeUp"})", R"(key-press {"key":"Key39"})"}
            << QStringList{};
        QTest::newRow("on")
            << true << false
            << QStringList{R"(key-press {"key":"Key38","text":"38/1"})",
                           R"(key-release {"key":"Key38"})", R"(key-press {"key":"VolumeUp"})",
                           R"(key-press {"key":"Key39","text":"39/0"})"}
            << QStringList{"lost track", "press 38", "release 38", "press 39"};
        QTest::newRow("on, keys hidden") << true << true << QStringList{} << QStringList{};
    }
    void keyText() {
        QFETCH(bool, on);
        QFETCH(bool, paused);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, told);
        PrivacyGuard guard;
        guard.set(PrivacyGuard::Source::Paused, paused);
        QStringList heard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        listener.setKeyboardLayout(std::make_unique<NotingLayout>(heard));
        listener.setKeyText(on);
        listener.handle(keyWith(Press::KeyPress, 38, 1));
        listener.handle(keyWith(Press::KeyRelease, 38, 1));
        HookEvent media = key(Press::KeyPress, 115);
        media.namedKey = QStringLiteral("VolumeUp");
        listener.handle(media);
        listener.handle(key(Press::KeyPress, 39));
        QCOMPARE(seen, expected);
        QCOMPARE(heard, told);
    }

    // Keys the layout was not told of, private or while the style was off,
    // make it lose track once, before the next key it hears.
    void layoutLosesTrackOfMissedKeys() {
        PrivacyGuard guard;
        QStringList heard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        listener.setKeyboardLayout(std::make_unique<NotingLayout>(heard));
        listener.setKeyText(true);
        listener.handle(key(Press::KeyPress, 10));
        guard.set(PrivacyGuard::Source::Paused, true);
        listener.handle(key(Press::KeyPress, 11));
        guard.set(PrivacyGuard::Source::Paused, false);
        listener.handle(key(Press::KeyPress, 12));
        listener.setKeyText(false);
        listener.handle(key(Press::KeyPress, 13));
        listener.setKeyText(true);
        listener.handle(key(Press::KeyRelease, 13));
        QCOMPARE(heard, (QStringList{"lost track", "press 10", "lost track", "press 12",
                                     "lost track", "release 13"}));
    }

    void moveOnlyStoresThePosition() {
        InputListener listener(bus, std::make_unique<NamingHook>());
        listener.handle(move(-12.5, 7));
        QCOMPARE(MOUSE_X.load(), -12.5);
        QCOMPARE(MOUSE_Y.load(), 7.0);
        QVERIFY(seen.isEmpty());
    }

    // Events handled on the listener thread while the main thread is busy
    // wait in a queue of fixed size: the newest stay, in order, after an
    // "input-lost" that stands for the dropped ones.
    void burstWhileTheMainThreadStalls_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("fits the queue") << int(InputListener::kQueueCapacity) << false;
        QTest::newRow("three times the queue") << int(3 * InputListener::kQueueCapacity) << true;
    }
    void burstWhileTheMainThreadStalls() {
        QFETCH(int, presses);
        QFETCH(bool, overflows);
        InputListener listener(bus, std::make_unique<NamingHook>());
        std::thread hookThread([&] {
            for (int code = 1; code <= presses; ++code)
                listener.handle(key(Press::KeyPress, unsigned(code)));
        });
        hookThread.join(); // the main thread delivers nothing meanwhile
        QVERIFY(seen.isEmpty());

        QStringList expected;
        if (overflows)
            expected << "input-lost null";
        const int kept = std::min(presses, int(InputListener::kQueueCapacity));
        for (int code = presses - kept + 1; code <= presses; ++code)
            expected << QStringLiteral(R"(key-press {"key":"Key%1"})").arg(code);
        QTRY_COMPARE(seen.size(), expected.size());
        QCOMPARE(seen, expected);
    }

    void clickFromTheListenerThreadKeepsItsOrder() {
        InputListener listener(bus, std::make_unique<NamingHook>());
        std::thread hookThread([&] {
            listener.handle(move(3, 4));
            listener.handle(button(Press::ButtonPress, B::Left));
            listener.handle(button(Press::ButtonRelease, B::Left));
        });
        hookThread.join();
        const QStringList expected{R"(mouse-click {"x":3.0,"y":4.0})",
                                   R"(key-press {"key":"LClick"})",
                                   R"(key-release {"key":"LClick"})"};
        QTRY_COMPARE(seen, expected);
    }

    // The lost display is reported to the main thread, after the last
    // "input-lost", and the listener thread says nothing itself.
    void lostConnectionIsReportedToTheMainThreadOnly() {
        LogCapture log;
        QThread* reportedOn = nullptr;
        int reports = 0;
        {
            InputListener listener(bus, std::make_unique<LosingHook>());
            listener.setConnectionLostHandler([&] {
                reportedOn = QThread::currentThread();
                ++reports;
                seen << "connection lost";
            });
            listener.start();
            QTRY_COMPARE(reports, 1);
            QCoreApplication::processEvents();
        }
        QCOMPARE(reports, 1);
        QCOMPARE(reportedOn, QThread::currentThread());
        QCOMPARE(seen, (QStringList{"input-lost null", "connection lost"}));
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));
    }

    void typedKeysAreLoggedOnlyWhenAskedFor() {
        InputListener listener(bus, std::make_unique<NamingHook>());
        {
            // No rule asks for key names, not even one naming the category.
            LogCapture log;
            installKeyNameGate(false);
            QLoggingCategory::setFilterRules("*.debug=true\ntovik.keys.info=true");
            listener.handle(key(Press::KeyPress, 38));
            QVERIFY2(!log.lines().join("\n").contains("Key38"), qPrintable(log.lines().join("\n")));
        }
        {
            LogCapture log;
            installKeyNameGate(true); // TOVIK_LOG_KEYS=1
            QLoggingCategory::setFilterRules(QString());
            listener.handle(key(Press::KeyPress, 38));
            QCOMPARE(log.lines(), QStringList{"Key Pressed: \"Key38\""});
        }
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules(QString());
    }

    void failedHookReportsItsKindOnStdout() {
        LogCapture log({"tovik.host"});
        {
            InputListener listener(bus, std::make_unique<NamingHook>());
            listener.start();
        } // joins the thread
        QCOMPARE(log.lines(), QStringList{"Error: NoHook"});
    }
};

QTEST_GUILESS_MAIN(TestInputListener)
#include "tst_inputlistener.moc"
