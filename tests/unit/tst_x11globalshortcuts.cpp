// The X11 global shortcut service on a display of its own (Xvfb), with keys
// injected through XTest by xdotool. Skipped when Xvfb or xdotool is missing.
//
// To prove that nothing more arrives after an injection, the tests press a
// second registered shortcut as a marker: the server delivers events in
// order, so once the marker's release is in, every earlier event is too.

#include "fakes/PrivateXvfb.h"

#include "platform/x11/X11GlobalShortcuts.h"
#include "platform/x11/XcbHandles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tovik;

namespace {

const QString kMarker = QStringLiteral("Ctrl+F12");

// Grabs one key variant on the root window, as another application would.
class OtherClient {
public:
    explicit OtherClient(const QByteArray& display) : m_connection(display.constData()) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection.get());
        m_root = xcb_setup_roots_iterator(setup).data->root;
    }
    bool grab(uint16_t modifiers, xcb_keycode_t keycode) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(
            m_connection.get(),
            xcb_grab_key_checked(m_connection.get(), 1, m_root, modifiers, keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        return !error;
    }
    // The modifier and lock state of the keyboard.
    uint16_t modifierState() {
        XcbReply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(
            m_connection.get(), xcb_query_pointer(m_connection.get(), m_root), nullptr));
        return reply ? reply->mask : 0;
    }

private:
    XcbConnection m_connection;
    xcb_window_t m_root;
};

constexpr xcb_keycode_t kGrave = 49;
// Caps Lock and Num Lock (Mod2 under Xvfb's keymap), off and on.
constexpr uint16_t kLockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                          XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

} // namespace

class TestX11GlobalShortcuts : public QObject {
    Q_OBJECT

    PrivateXvfb xvfb;
    QByteArray display; // ":N"
    X11GlobalShortcuts* service = nullptr;
    QStringList events; // "Pressed Alt+`", "Released Alt+`"

    void xdotool(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(display));
        process.setProcessEnvironment(environment);
        process.start("xdotool", arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
    }

    // Presses and releases the marker and waits for both, so that every event
    // of earlier injections has been delivered.
    void settle() {
        xdotool({"key", "ctrl+F12"});
        QTRY_VERIFY_WITH_TIMEOUT(events.contains("Released " + kMarker), 10000);
        events.removeAll("Pressed " + kMarker);
        events.removeAll("Released " + kMarker);
    }

private slots:
    void initTestCase() {
        if (!PrivateXvfb::available() || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("Xvfb and xdotool are needed for this test");
        xvfb.start();
        display = xvfb.display();
    }

    void init() {
        events.clear();
        service = new X11GlobalShortcuts(display);
        connect(service, &GlobalShortcuts::shortcutEvent, this,
                [this](const QString& accelerator, ShortcutState state) {
                    events << (state == ShortcutState::Pressed ? "Pressed " : "Released ") +
                                  accelerator;
                });
        QVERIFY(service->registerShortcut(kMarker).isOk());
    }

    void cleanup() {
        delete service; // closing the connection releases the grabs
        service = nullptr;
    }

    void pressAndReleaseGiveOneEventEach() {
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        QVERIFY(service->isRegistered("Alt+`"));
        QVERIFY(service->isRegistered("option+`"));
        QVERIFY(!service->isRegistered("Ctrl+`"));

        xdotool({"key", "alt+grave"});
        settle();
        QCOMPARE(events, QStringList({"Pressed Alt+`", "Released Alt+`"}));
    }

    void otherKeysAndModifiersDoNotFire() {
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        xdotool({"key", "grave", "ctrl+grave", "alt+shift+grave", "alt+1"});
        settle();
        QCOMPARE(events, QStringList());
    }

    void holdingRepeatsPressesWithoutReleases() {
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        xdotool({"keydown", "alt+grave"});
        // The server's auto-repeat starts after its delay.
        QTRY_VERIFY_WITH_TIMEOUT(events.count("Pressed Alt+`") >= 3, 10000);
        QVERIFY2(!events.contains("Released Alt+`"), qPrintable(events.join(", ")));

        xdotool({"keyup", "alt+grave"});
        settle();
        QCOMPARE(events.count("Released Alt+`"), 1);
        QCOMPARE(events.last(), QString("Released Alt+`"));
        QVERIFY(events.count("Pressed Alt+`") >= 3);
    }

    void releasingAltFirstStillEndsTheShortcut() {
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        xdotool({"keydown", "alt", "keydown", "grave", "keyup", "alt", "keyup", "grave"});
        settle();
        QCOMPARE(events, QStringList({"Pressed Alt+`", "Released Alt+`"}));
    }

    void firesWithLocksOn_data() {
        QTest::addColumn<QString>("lockKey");
        QTest::addColumn<uint>("lockMask");
        QTest::newRow("NumLock") << "Num_Lock" << uint(XCB_MOD_MASK_2);
        QTest::newRow("CapsLock") << "Caps_Lock" << uint(XCB_MOD_MASK_LOCK);
    }
    void firesWithLocksOn() {
        QFETCH(QString, lockKey);
        QFETCH(uint, lockMask);
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        OtherClient probe(display);
        xdotool({"key", lockKey});
        QVERIFY(probe.modifierState() & lockMask); // the lock is really on
        xdotool({"key", "alt+grave"});
        xdotool({"key", lockKey});
        QVERIFY(!(probe.modifierState() & lockMask));
        settle();
        QCOMPARE(events, QStringList({"Pressed Alt+`", "Released Alt+`"}));
    }

    void registrationIsRefusedWhenAnotherApplicationHoldsAVariant_data() {
        QTest::addColumn<uint>("otherModifiers");
        QTest::newRow("plain") << uint(XCB_MOD_MASK_1);
        QTest::newRow("with NumLock") << uint(XCB_MOD_MASK_1 | XCB_MOD_MASK_2);
    }
    void registrationIsRefusedWhenAnotherApplicationHoldsAVariant() {
        QFETCH(uint, otherModifiers);
        {
            OtherClient other(display);
            QVERIFY(other.grab(uint16_t(otherModifiers), kGrave));

            const Status refused = service->registerShortcut("Alt+`");
            QVERIFY(!refused.isOk());
            QCOMPARE(refused.error(),
                     QString("shortcut \"Alt+`\" is taken by another application"));
            QVERIFY(!service->isRegistered("Alt+`"));
        } // the other application ends and its grab goes with it

        // None of the variants granted before the refusal is still held.
        OtherClient third(display);
        for (uint16_t locks : kLockCombinations)
            QVERIFY(third.grab(XCB_MOD_MASK_1 | locks, kGrave));
    }

    void unregisterReleasesEveryVariant() {
        QVERIFY(service->registerShortcut("Alt+`").isOk());
        QVERIFY(service->unregisterShortcut("option+`").isOk());
        QVERIFY(!service->isRegistered("Alt+`"));

        OtherClient other(display);
        for (uint16_t locks : kLockCombinations)
            QVERIFY(other.grab(XCB_MOD_MASK_1 | locks, kGrave));
        xdotool({"key", "alt+grave"});
        settle();
        QCOMPARE(events, QStringList());
    }

    void refusals_data() {
        QTest::addColumn<bool>("holdingAltGrave");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<QString>("error");
        QTest::newRow("register unparsable") << false << "register"
                                             << "Ctrl+Foo"
                                             << "unknown key \"Foo\" in \"Ctrl+Foo\"";
        QTest::newRow("unregister unparsable") << false << "unregister"
                                               << "Alt++"
                                               << "\"+\" is not a key (write \"Shift+=\") in "
                                                  "\"Alt++\"";
        QTest::newRow("held already") << true << "register"
                                      << "Alt+`"
                                      << "shortcut \"Alt+`\" is already registered";
        QTest::newRow("held under another spelling")
            << true << "register"
            << "Option+`"
            << "shortcut \"Option+`\" is already registered";
        QTest::newRow("not held") << false << "unregister"
                                  << "Alt+1"
                                  << "shortcut \"Alt+1\" is not registered";
    }
    void refusals() {
        QFETCH(bool, holdingAltGrave);
        QFETCH(QString, operation);
        QFETCH(QString, accelerator);
        QFETCH(QString, error);
        if (holdingAltGrave)
            QVERIFY(service->registerShortcut("Alt+`").isOk());
        const Status result = operation == "register" ? service->registerShortcut(accelerator)
                                                      : service->unregisterShortcut(accelerator);
        QVERIFY(!result.isOk());
        QCOMPARE(result.error(), error);
        QCOMPARE(service->isRegistered("Alt+`"), holdingAltGrave);
    }
};

QTEST_GUILESS_MAIN(TestX11GlobalShortcuts)
#include "tst_x11globalshortcuts.moc"
