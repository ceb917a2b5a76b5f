// The privacy guard: which sources hide which echo, when the boards are told
// to forget what they show, and what the input listener lets through.

#include "fakes/LogCapture.h"

#include "app/InputListener.h"
#include "app/PrivacyGuard.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "platform/PrivacyWatch.h"

#include <QTest>

#include <memory>
#include <thread>

using namespace tovik;

namespace {

using Source = PrivacyGuard::Source;
using Echo = PrivacyGuard::Echo;
using Kind = HookEvent::Kind;
// Steps of a guard's sources: (source bit, active).
using Steps = QList<std::pair<int, bool>>;

// A desktop condition the test turns on and off.
class FakeWatch : public PrivacyWatch {
public:
    void start(Changed changed) override { m_changed = std::move(changed); }
    void set(bool active) { m_changed(active); }

private:
    Changed m_changed;
};

class NamingHook : public InputHook {
public:
    Status run(const Callback&) override { return Error{"NoHook"}; }
    void stop() override {}
    QString keyName(unsigned keycode) const override { return QStringLiteral("Key%1").arg(keycode); }
};

HookEvent key(Kind kind, unsigned code) {
    HookEvent e;
    e.kind = kind;
    e.keycode = code;
    return e;
}

// A terminal check that gives the answers it was told, one per key press,
// then "clear".
class ScriptedPromptCheck : public TerminalPromptCheck {
public:
    explicit ScriptedPromptCheck(QList<Answer> answers) : m_answers(std::move(answers)) {}
    Answer check() override { return m_answers.isEmpty() ? Answer::Clear : m_answers.takeFirst(); }

private:
    QList<Answer> m_answers;
};

using Answer = TerminalPromptCheck::Answer;

HookEvent leftButton(Kind kind) {
    HookEvent e;
    e.kind = kind;
    e.button = HookEvent::Button::Left;
    return e;
}

} // namespace

Q_DECLARE_METATYPE(TerminalPromptCheck::Answer)

class TestPrivacyGuard : public QObject {
    Q_OBJECT

    HostBus bus;
    std::unique_ptr<QObject> context; // its listeners go with it
    QStringList seen;

private slots:
    void init() {
        seen.clear();
        context = std::make_unique<QObject>();
        for (const char* name : {"key-press", "key-release", "mouse-click", "input-lost"})
            bus.listenApp(name, context.get(), [this, name](const Json& payload) {
                seen << QStringLiteral("%1 %2").arg(name, toQString(payload));
            });
    }
    void cleanup() { context.reset(); }

    // Sources combined: keys hide under any of them, the buttons' echo only
    // under the lock and the pause.
    void sourcesCombine_data() {
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("keysHidden");
        QTest::addColumn<bool>("buttonsHidden");
        QTest::newRow("none") << false << false << false << false << false;
        QTest::newRow("password field") << true << false << false << true << false;
        QTest::newRow("locked") << false << true << false << true << true;
        QTest::newRow("paused") << false << false << true << true << true;
        QTest::newRow("password field and paused") << true << false << true << true << true;
        QTest::newRow("all") << true << true << true << true << true;
    }
    void sourcesCombine() {
        QFETCH(bool, password);
        QFETCH(bool, locked);
        QFETCH(bool, paused);
        PrivacyGuard guard;
        guard.set(Source::PasswordField, password);
        guard.set(Source::ScreenLocked, locked);
        guard.set(Source::Paused, paused);
        QTEST(guard.hides(Echo::Key), "keysHidden");
        QTEST(guard.hides(Echo::Button), "buttonsHidden");
    }

    // The boards forget what they show only when something newly hides:
    // not when a second source joins one that already hides as much, not
    // when a source lifts.
    void engagesWhenSomethingNewlyHides_data() {
        QTest::addColumn<Steps>("steps"); // source bit, active
        QTest::addColumn<int>("engaged");
        const int password = int(Source::PasswordField), locked = int(Source::ScreenLocked),
                  paused = int(Source::Paused), excluded = int(Source::ExcludedApp);
        QTest::newRow("one source on and off") << Steps{
            {paused, true}, {paused, false}} << 1;
        QTest::newRow("on twice") << Steps{{paused, true}, {paused, true}} << 1;
        QTest::newRow("lock while paused") << Steps{
            {paused, true}, {locked, true}, {paused, false}, {locked, false}} << 1;
        QTest::newRow("pause in a password field hides the buttons too")
            << Steps{{password, true}, {paused, true}} << 2;
        QTest::newRow("password field while paused hides nothing new")
            << Steps{{paused, true}, {password, true}} << 1;
        QTest::newRow("off before on") << Steps{{locked, false}} << 0;
        QTest::newRow("again after lifting") << Steps{
            {password, true}, {password, false}, {password, true}} << 2;
        // An excluded application hides the buttons' echo as the pause does.
        QTest::newRow("an excluded app in a password field hides the buttons too")
            << Steps{{password, true}, {excluded, true}} << 2;
        QTest::newRow("pause in an excluded app hides nothing new")
            << Steps{{excluded, true}, {paused, true}, {excluded, false}} << 1;
    }
    void engagesWhenSomethingNewlyHides() {
        QFETCH(Steps, steps);
        int engaged = 0;
        PrivacyGuard guard([&] { ++engaged; });
        for (const auto& [source, active] : steps)
            guard.set(Source(source), active);
        QTEST(engaged, "engaged");
    }

    // A watch's condition reaches its source.
    void followsAWatch() {
        PrivacyGuard guard;
        FakeWatch watch;
        guard.follow(watch, Source::ScreenLocked);
        watch.set(true);
        QVERIFY(guard.isActive(Source::ScreenLocked));
        QVERIFY(!guard.isActive(Source::PasswordField));
        watch.set(false);
        QVERIFY(!guard.hides(Echo::Key));
    }

    // Shift held when a password field takes the focus: the boards forget
    // it at once; what is typed there never crosses the bus nor reaches the
    // log; the click that focused the field still shows; after the field is
    // left, typing shows again and no key is left over.
    void passwordFieldHidesKeysAndClearsHeldOnes() {
        installKeyNameGate(true); // even with key names asked for
        LogCapture log({QStringLiteral("tovik.keys")});
        PrivacyGuard guard;
        FakeWatch passwordField;
        guard.follow(passwordField, Source::PasswordField);
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        guard.setEngagedHandler([&] { listener.forgetShownKeys(); });

        listener.handle(key(Kind::KeyPress, 50)); // Shift, held on
        passwordField.set(true);
        listener.handle(key(Kind::KeyPress, 38));
        listener.handle(key(Kind::KeyRelease, 38));
        listener.handle(key(Kind::KeyRelease, 50));
        listener.handle(leftButton(Kind::ButtonPress));
        listener.handle(leftButton(Kind::ButtonRelease));
        passwordField.set(false);
        listener.handle(key(Kind::KeyPress, 39));

        QCOMPARE(seen, (QStringList{
                           R"(key-press {"key":"Key50"})",
                           "input-lost null",
                           R"(mouse-click {"x":0.0,"y":0.0})",
                           R"(key-press {"key":"LClick"})",
                           R"(key-release {"key":"LClick"})",
                           R"(key-press {"key":"Key39"})",
                       }));
        QCOMPARE(log.lines(), (QStringList{R"(Key Pressed: "Key50")", R"(Key Pressed: "Key39")"}));
        installKeyNameGate(false);
    }

    // Paused: the click's mark still comes, its echo does not.
    void pauseHidesTheButtonsEchoButNotTheClick() {
        PrivacyGuard guard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        guard.setEngagedHandler([&] { listener.forgetShownKeys(); });
        guard.set(Source::Paused, true);
        listener.handle(leftButton(Kind::ButtonPress));
        listener.handle(leftButton(Kind::ButtonRelease));
        listener.handle(key(Kind::KeyPress, 38));
        QCOMPARE(seen, (QStringList{"input-lost null", R"(mouse-click {"x":0.0,"y":0.0})"}));
    }

    // Keys already queued by the listener thread when the guard engages are
    // held back at delivery: they come after the boards were told to forget.
    void keysQueuedBeforeTheGuardEngagedAreDropped() {
        PrivacyGuard guard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        guard.setEngagedHandler([&] { listener.forgetShownKeys(); });
        std::thread hookThread([&] { listener.handle(key(Kind::KeyPress, 38)); });
        hookThread.join(); // queued, not delivered: the main thread was busy
        QVERIFY(seen.isEmpty());
        guard.set(Source::ScreenLocked, true);
        QCoreApplication::processEvents();
        QCOMPARE(seen, (QStringList{"input-lost null"}));
    }

    // A terminal's password prompt: Shift, shown before it, is forgotten at
    // once; the prompt's keys and their releases never cross; the guard
    // hears the prompt begin and end; a key it could not answer for is
    // dropped without engaging the guard.
    void terminalPromptHidesItsKeysAndEngagesTheGuard_data() {
        QTest::addColumn<QList<Answer>>("answers"); // for presses of 50, 38, 39, 40
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<bool>>("told");
        const QString shift = R"(key-press {"key":"Key50"})";
        QTest::newRow("a prompt for two keys")
            << QList<Answer>{Answer::Clear, Answer::Prompt, Answer::Prompt, Answer::Clear}
            << QStringList{shift, "input-lost null", R"(key-press {"key":"Key40"})",
                           R"(key-release {"key":"Key40"})"}
            << QList<bool>{true, false};
        QTest::newRow("one key the check could not answer for")
            << QList<Answer>{Answer::Clear, Answer::Unknown, Answer::Clear, Answer::Clear}
            << QStringList{shift, R"(key-press {"key":"Key39"})", R"(key-release {"key":"Key39"})",
                           R"(key-press {"key":"Key40"})", R"(key-release {"key":"Key40"})"}
            << QList<bool>{};
        QTest::newRow("a prompt that stays")
            << QList<Answer>{Answer::Clear, Answer::Prompt, Answer::Prompt, Answer::Prompt}
            << QStringList{shift, "input-lost null"} << QList<bool>{true};
    }
    void terminalPromptHidesItsKeysAndEngagesTheGuard() {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, expected);
        QFETCH(QList<bool>, told);
        installKeyNameGate(true);
        LogCapture log({QStringLiteral("tovik.keys")});
        PrivacyGuard guard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        guard.setEngagedHandler([&] { listener.forgetShownKeys(); });
        QList<bool> heard;
        listener.setPromptCheck(std::make_unique<ScriptedPromptCheck>(answers), [&](bool prompt) {
            heard << prompt;
            guard.set(Source::TerminalPrompt, prompt);
        });
        listener.handle(key(Kind::KeyPress, 50)); // Shift, held on
        for (const unsigned code : {38u, 39u, 40u}) {
            listener.handle(key(Kind::KeyPress, code));
            listener.handle(key(Kind::KeyRelease, code));
        }
        QCOMPARE(seen, expected);
        QCOMPARE(heard, told);
        QCOMPARE(guard.isActive(Source::TerminalPrompt), !told.isEmpty() && told.last());
        // Only the keys that showed reach the log, even with key names asked for.
        for (const QString& line : log.lines())
            QVERIFY2(expected.contains(QStringLiteral(R"(key-press {"key":"%1"})")
                                           .arg(line.section('"', 1, 1))),
                     qPrintable(line));
        installKeyNameGate(false);
    }

    // Keys the listener thread queued before the main thread got to them:
    // the guard hears the prompt begin and end in their order, so the key
    // typed after the prompt shows although the prompt's start was heard
    // only once it was queued.
    void terminalPromptTravelsInTheOrderOfTheKeys() {
        PrivacyGuard guard;
        InputListener listener(bus, std::make_unique<NamingHook>(), &guard);
        guard.setEngagedHandler([&] { listener.forgetShownKeys(); });
        QList<bool> heard;
        listener.setPromptCheck(std::make_unique<ScriptedPromptCheck>(QList<Answer>{
                                    Answer::Clear, Answer::Prompt, Answer::Clear}),
                                [&](bool prompt) {
                                    heard << prompt;
                                    guard.set(Source::TerminalPrompt, prompt);
                                });
        std::thread hookThread([&] {
            for (const unsigned code : {38u, 39u, 40u})
                listener.handle(key(Kind::KeyPress, code));
        });
        hookThread.join();
        QVERIFY(seen.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(seen, (QStringList{R"(key-press {"key":"Key38"})", "input-lost null",
                                    R"(key-press {"key":"Key40"})"}));
        QCOMPARE(heard, (QList<bool>{true, false}));
        QVERIFY(!guard.hides(Echo::Key));
    }

    // Without a guard nothing changes: every event goes through.
    void withoutAGuardEverythingPasses() {
        InputListener listener(bus, std::make_unique<NamingHook>());
        listener.handle(key(Kind::KeyPress, 38));
        listener.handle(key(Kind::KeyRelease, 38));
        QCOMPARE(seen.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPrivacyGuard)
#include "tst_privacy_guard.moc"
