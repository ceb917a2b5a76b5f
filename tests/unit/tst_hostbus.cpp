// Commands, argument checks, event targets and cross-thread delivery of the bus.

#include "core/bus/HostBus.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace tovik;

class TestHostBus : public QObject {
    Q_OBJECT

private slots:
    void commandAnswersOnce() {
        HostBus bus;
        bus.registerCommand("echo", {{"text", ArgSpec::Type::String}},
                            [](const Json& args, CommandReply reply) { reply(args.at("text")); });
        int answers = 0;
        bus.invoke("echo", Json{{"text", "hi"}}, [&](CommandResult r) {
            ++answers;
            QVERIFY(r.isOk());
            QCOMPARE(r.value().get<std::string>(), std::string("hi"));
        });
        QCOMPARE(answers, 1);
    }

    void refusals_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("errorMentions");
        QTest::newRow("unknown command") << "nope" << "{}" << "nope";
        QTest::newRow("missing argument") << "refresh_monitors" << "{}" << "emitEvent";
        QTest::newRow("null arguments") << "refresh_monitors" << "null" << "emitEvent";
        QTest::newRow("wrong type") << "refresh_monitors" << R"({"emitEvent":"yes"})"
                                    << "emitEvent";
        QTest::newRow("number for boolean") << "refresh_monitors" << R"({"emitEvent":1})"
                                            << "boolean";
        QTest::newRow("not an object") << "refresh_monitors" << "[true]" << "object";
    }
    void refusals() {
        QFETCH(QString, command);
        QFETCH(QString, args);
        QFETCH(QString, errorMentions);
        HostBus bus;
        bool handlerRan = false;
        bus.registerCommand("refresh_monitors", {{"emitEvent", ArgSpec::Type::Boolean}},
                            [&](const Json&, CommandReply reply) {
                                handlerRan = true;
                                reply(Json(nullptr));
                            });
        std::optional<CommandResult> result;
        bus.invoke(command, Json::parse(args.toStdString()), [&](CommandResult r) { result = r; });
        QVERIFY(result.has_value());
        QVERIFY(!result->isOk());
        QVERIFY2(result->error().contains(errorMentions), qPrintable(result->error()));
        QVERIFY(!handlerRan);
    }

    void handlerErrorReachesCaller() {
        HostBus bus;
        bus.registerCommand("fail", {}, [](const Json&, CommandReply reply) {
            reply(Error{"it broke"});
        });
        QString error;
        bus.invoke("fail", Json::object(), [&](CommandResult r) { error = r.error(); });
        QCOMPARE(error, QString("it broke"));
    }

    void eventTargets() {
        HostBus bus;
        QObject board0, board1, app;
        QStringList heard;
        bus.listenOnWindow("motion-board-0", "toggle-cursor-events", &board0,
                           [&](const Json&) { heard << "board0"; });
        bus.listenOnWindow("motion-board-1", "toggle-cursor-events", &board1,
                           [&](const Json&) { heard << "board1"; });
        bus.listenApp("toggle-cursor-events", &app, [&](const Json&) { heard << "app"; });

        bus.emitEvent(EventTarget::label("motion-board-1"), "toggle-cursor-events", nullptr);
        QCOMPARE(heard, QStringList({"board1"}));
        heard.clear();
        bus.emitEvent(EventTarget::all(), "toggle-cursor-events", nullptr);
        heard.sort();
        QCOMPARE(heard, QStringList({"app", "board0", "board1"}));
        heard.clear();
        bus.emitEvent(EventTarget::all(), "other-event", nullptr);
        QVERIFY(heard.isEmpty());
    }

    void listenerGoesWithItsContextOrUnlisten() {
        HostBus bus;
        int calls = 0;
        auto* context = new QObject;
        bus.listenApp("e", context, [&](const Json&) { ++calls; });
        QObject keeper;
        const ListenerId id = bus.listenApp("e", &keeper, [&](const Json&) { calls += 10; });
        bus.emitEvent(EventTarget::all(), "e", nullptr);
        QCOMPARE(calls, 11);
        delete context;
        bus.emitEvent(EventTarget::all(), "e", nullptr);
        QCOMPARE(calls, 21);
        bus.unlisten(id);
        bus.emitEvent(EventTarget::all(), "e", nullptr);
        QCOMPARE(calls, 21);
    }

    void listenerMayUnlistenAnotherDuringDelivery() {
        HostBus bus;
        QObject context;
        ListenerId second = 0;
        int secondCalls = 0;
        bus.listenApp("e", &context, [&](const Json&) { bus.unlisten(second); });
        second = bus.listenApp("e", &context, [&](const Json&) { ++secondCalls; });
        bus.emitEvent(EventTarget::all(), "e", nullptr);
        QCOMPARE(secondCalls, 0);
    }

    void emissionFromAnotherThreadArrivesOnMainThreadInOrder() {
        HostBus bus;
        QObject context;
        std::vector<int> order;
        bool onMainThread = true;
        bus.listenApp("n", &context, [&](const Json& payload) {
            onMainThread = onMainThread && QThread::currentThread() == bus.thread();
            order.push_back(payload.at("i").get<int>());
        });
        QThread* worker = QThread::create([&bus] {
            for (int i = 0; i < 500; ++i)
                bus.emitEvent(EventTarget::all(), "n", Json{{"i", i}});
        });
        worker->start();
        worker->wait();
        delete worker;
        QTRY_COMPARE(order.size(), 500u);
        QVERIFY(onMainThread);
        for (int i = 0; i < 500; ++i)
            QCOMPARE(order[i], i);
    }
};

QTEST_GUILESS_MAIN(TestHostBus)
#include "tst_hostbus.moc"
