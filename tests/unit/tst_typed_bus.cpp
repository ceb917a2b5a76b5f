// Typed messages on the bus: a typed sender reaches JSON receivers through
// the codec, a JSON sender reaches typed receivers through the codec, and a
// typed sender reaches a typed receiver with the value itself, no JSON made.

#include "fakes/LogCapture.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"
#include "core/bus/ServiceMessages.h"

#include <QLoggingCategory>
#include <QTest>

#include <thread>

using namespace tovik;

namespace {

// A payload that counts how often its codec runs.
struct Counted {
    QString text;
    int number = 0;

    static inline int toJsonCalls = 0;
    static inline int fromJsonCalls = 0;

    Json toJson() const {
        ++toJsonCalls;
        return Json{{"text", text.toStdString()}, {"number", number}};
    }
    static Result<Counted> fromJson(const Json& json) {
        ++fromJsonCalls;
        if (!json.is_object() || !json.value("text", Json()).is_string() ||
            !json.value("number", Json()).is_number_integer())
            return Error{"not a Counted"};
        return Counted{QString::fromStdString(json.at("text").get<std::string>()),
                       json.at("number").get<int>()};
    }
};

const Event<Counted> kCounted{QStringLiteral("counted")};
const Command<Counted, Json> kCountedCommand{QStringLiteral("counted_command")};
// A command whose answer is typed.
const Command<NoArgs, Counted> kCountedAnswer{QStringLiteral("counted_answer")};

} // namespace

class TestTypedBus : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The bus log would ask for JSON; these tests count the codec's calls.
        QLoggingCategory::setFilterRules("tovik.bus.debug=false");
        Counted::toJsonCalls = 0;
        Counted::fromJsonCalls = 0;
    }
    void cleanup() { QLoggingCategory::setFilterRules({}); }

    void typedToTypedMakesNoJson() {
        HostBus bus;
        QObject context;
        QStringList heard;
        bus.listenApp(kCounted, &context,
                      [&](const Counted& c) { heard << QStringLiteral("%1 %2").arg(c.text).arg(c.number); });
        bus.listenOnWindow("motion-board-0", kCounted, &context,
                           [&](const Counted& c) { heard << "board " + c.text; });
        bus.emitEvent(EventTarget::all(), kCounted, Counted{"é", 7});
        QCOMPARE(heard, (QStringList{"é 7", "board é"}));
        QCOMPARE(Counted::toJsonCalls, 0);
        QCOMPARE(Counted::fromJsonCalls, 0);
    }

    void typedToJsonBuildsTheJsonOnce() {
        HostBus bus;
        QObject context;
        QStringList heard;
        for (int i = 0; i < 2; ++i)
            bus.listenApp(kCounted.name, &context, [&](const Json& j) { heard << toQString(j); });
        bus.emitEvent(EventTarget::all(), kCounted, Counted{"a", 1});
        const QString json = R"({"text":"a","number":1})";
        QCOMPARE(heard, (QStringList{json, json}));
        QCOMPARE(Counted::toJsonCalls, 1);
    }

    void jsonToTypedGoesThroughTheCodec() {
        HostBus bus;
        QObject context;
        QList<int> heard;
        bus.listenApp(kCounted, &context, [&](const Counted& c) { heard << c.number; });
        bus.emitEvent(EventTarget::all(), kCounted.name, Json{{"text", "x"}, {"number", 5}});
        QCOMPARE(heard, QList<int>{5});
        QCOMPARE(Counted::fromJsonCalls, 1);
    }

    // A JSON payload the codec cannot read reaches the JSON listeners only.
    void unreadableJsonSkipsTypedListeners() {
        HostBus bus;
        QObject context;
        int typed = 0;
        int json = 0;
        bus.listenApp(kCounted, &context, [&](const Counted&) { ++typed; });
        bus.listenApp(kCounted.name, &context, [&](const Json&) { ++json; });
        for (const Json& bad : {Json(nullptr), Json{{"text", 1}}, Json::array({1})})
            bus.emitEvent(EventTarget::all(), kCounted.name, bad);
        QCOMPARE(typed, 0);
        QCOMPARE(json, 3);
    }

    void typedFromAnotherThreadArrivesOnTheBusThread() {
        HostBus bus;
        QObject context;
        QStringList heard;
        bool onBusThread = true;
        bus.listenApp(kCounted, &context, [&](const Counted& c) {
            onBusThread = onBusThread && QThread::currentThread() == bus.thread();
            heard << c.text;
        });
        std::thread sender([&] {
            for (const char* text : {"one", "two"})
                bus.emitEvent(EventTarget::all(), kCounted, Counted{text, 0});
        });
        sender.join();
        QTRY_COMPARE(heard, (QStringList{"one", "two"}));
        QVERIFY(onBusThread);
        QCOMPARE(Counted::toJsonCalls, 0);
    }

    // With the bus log on, a typed message is logged as its JSON form, and
    // typed key names are redacted like JSON ones.
    void theLogShowsTypedMessages() {
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules("tovik.bus.debug=true");
        HostBus bus;
        LogCapture log({"tovik.bus"});
        bus.emitEvent(EventTarget::label("console"), kCounted, Counted{"a", 2});
        bus.emitEvent(EventTarget::all(), events::keyPress, KeyEvent{"KeyH"});
        bus.emitEvent(EventTarget::all(), events::mouseClick, ClickEvent{1, 2});
        QCOMPARE(log.lines(), (QStringList{R"(event counted -> console: {"text":"a","number":2})",
                                           R"(event key-press -> all: {"key":"<redacted>"})",
                                           R"(event mouse-click -> all: {"x":1.0,"y":2.0})"}));
    }

    void typedCommands_data() {
        QTest::addColumn<bool>("typedCall");
        QTest::addColumn<bool>("typedHandler");
        QTest::addColumn<int>("toJsonCalls");
        QTest::addColumn<int>("fromJsonCalls");
        QTest::newRow("typed to typed") << true << true << 0 << 0;
        QTest::newRow("typed to JSON") << true << false << 1 << 0;
        QTest::newRow("JSON to typed") << false << true << 0 << 1;
    }
    void typedCommands() {
        QFETCH(bool, typedCall);
        QFETCH(bool, typedHandler);
        QFETCH(int, toJsonCalls);
        QFETCH(int, fromJsonCalls);
        HostBus bus;
        const std::vector<ArgSpec> required{{"text", ArgSpec::Type::String}};
        if (typedHandler)
            bus.registerCommand(kCountedCommand, required, [](const Counted& c, CommandReply reply) {
                reply(Json(QStringLiteral("%1/%2").arg(c.text).arg(c.number).toStdString()));
            });
        else
            bus.registerCommand(kCountedCommand.name, required, [](const Json& args, CommandReply reply) {
                reply(Json(args.at("text").get<std::string>() + "/" +
                           std::to_string(args.at("number").get<int>())));
            });
        const CommandResult answer =
            typedCall ? bus.invokeSync(kCountedCommand, Counted{"b", 3})
                      : bus.invokeSync(kCountedCommand.name, Json{{"text", "b"}, {"number", 3}});
        QVERIFY(answer);
        QCOMPARE(answer.value().get<std::string>(), std::string("b/3"));
        QCOMPARE(Counted::toJsonCalls, toJsonCalls);
        QCOMPARE(Counted::fromJsonCalls, fromJsonCalls);
    }

    // A typed answer reaches a typed caller as it was made, and a JSON caller
    // (or a JSON handler's answer a typed caller) through the codec, once.
    void typedAnswers_data() {
        QTest::addColumn<bool>("typedCall");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("toJsonCalls");
        QTest::addColumn<int>("fromJsonCalls");
        QTest::newRow("typed, returned") << true << "returns" << 0 << 0;
        QTest::newRow("typed, answered later") << true << "replies" << 0 << 0;
        QTest::newRow("typed to JSON") << false << "returns" << 1 << 0;
        QTest::newRow("JSON to typed") << true << "json" << 0 << 1;
    }
    void typedAnswers() {
        QFETCH(bool, typedCall);
        QFETCH(QString, handler);
        QFETCH(int, toJsonCalls);
        QFETCH(int, fromJsonCalls);
        HostBus bus;
        Reply<Counted> held;
        if (handler == "returns")
            bus.registerCommand(kCountedAnswer, {}, [] { return Counted{"r", 4}; });
        else if (handler == "replies")
            bus.registerCommand(kCountedAnswer, {},
                                [&](Reply<Counted> reply) { held = std::move(reply); });
        else
            bus.registerCommand(kCountedAnswer.name, {}, [](const Json&, CommandReply reply) {
                reply(Json{{"text", "r"}, {"number", 4}});
            });
        QString answered;
        if (typedCall) {
            bus.invoke(kCountedAnswer, [&](Result<Counted> answer) {
                answered = answer ? QStringLiteral("%1/%2").arg(answer.value().text).arg(
                                        answer.value().number)
                                  : answer.error();
            });
        } else {
            bus.invoke(kCountedAnswer.name, Json::object(), [&](CommandResult answer) {
                answered = answer ? toQString(answer.value()) : answer.error();
            });
        }
        if (held)
            held(Counted{"r", 4});
        QCOMPARE(answered, typedCall ? QString("r/4") : QString(R"({"text":"r","number":4})"));
        QCOMPARE(Counted::toJsonCalls, toJsonCalls);
        QCOMPARE(Counted::fromJsonCalls, fromJsonCalls);
    }

    // Errors reach a typed caller as they are: the handler's, and the codec's
    // for a JSON answer it cannot read.
    void typedAnswerErrors() {
        HostBus bus;
        bus.registerCommand(kCountedAnswer, {}, []() -> Result<Counted> { return Error{"no"}; });
        const Result<Counted> refused = bus.invokeSync(kCountedAnswer);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QString("no"));

        HostBus other;
        other.registerCommand(kCountedAnswer.name, {},
                              [](const Json&, CommandReply reply) { reply(Json("oops")); });
        const Result<Counted> unreadable = other.invokeSync(kCountedAnswer);
        QVERIFY(!unreadable);
        QCOMPARE(unreadable.error(), QString("not a Counted"));
        QVERIFY(!other.invokeSync(Command<NoArgs, Counted>{"nobody"}));
    }

    // With the bus log on, a typed call and its typed answer are logged as
    // their JSON forms, as a JSON call and answer are.
    void theLogShowsTypedCommands() {
        QLoggingCategory::setFilterRules("tovik.bus.debug=true");
        HostBus bus;
        bus.registerCommand(kCountedAnswer, {}, [] { return Counted{"a", 1}; });
        bus.registerCommand(commands::processExit, {}, [](const ExitRequest&) { return Nothing{}; });
        LogCapture log({"tovik.bus"});
        QVERIFY(bus.invokeSync(kCountedAnswer));
        QVERIFY(bus.invokeSync(commands::processExit, ExitRequest{0}));
        QCOMPARE(log.lines(), (QStringList{"command counted_answer {}",
                                           R"(command counted_answer -> {"text":"a","number":1})",
                                           R"(command process_exit {"code":0})",
                                           "command process_exit -> null"}));
    }

    // JSON calls of a typed command: the required arguments first, then the codec.
    void typedCommandRefusesBadJson_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << R"({"number":1})" << "command counted_command missing required key text";
        QTest::newRow("codec") << R"({"text":"a","number":"1"})" << "not a Counted";
    }
    void typedCommandRefusesBadJson() {
        QFETCH(QString, args);
        QFETCH(QString, error);
        HostBus bus;
        bool ran = false;
        bus.registerCommand(kCountedCommand, {{"text", ArgSpec::Type::String}},
                            [&](const Counted&, CommandReply reply) {
                                ran = true;
                                reply(Json(nullptr));
                            });
        const CommandResult answer = bus.invokeSync(kCountedCommand.name, Json::parse(args.toStdString()));
        QVERIFY(!answer);
        QCOMPARE(answer.error(), error);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestTypedBus)
#include "tst_typed_bus.moc"
