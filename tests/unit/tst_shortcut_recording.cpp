// The shortcut recorder's logic: key events of each system, as Qt reports
// them, turned into accelerator texts; the Meta key per system; pending
// combinations on modifiers and releases; focus loss. Every text the recorder
// can produce must parse with the accelerator grammar.

#include "core/Accelerator.h"
#include "pages/settings/shortcut/RecorderKeys.h"
#include "pages/settings/shortcut/ShortcutRecording.h"

#include <QKeyEvent>
#include <QTest>

using namespace tovik;

namespace {

const QString kMetaWarning = QStringLiteral("不支持使用 Meta 键作为快捷键");
const QString kWinWarning = QStringLiteral("不支持使用 Win 键作为快捷键");
// Stands for a refused combination among the warnings of a step.
const QString kNeedsModifier = QStringLiteral("(needs Ctrl, Alt or Command)");

struct Action {
    enum Kind { Press, Release, FocusLost } kind;
    KeyEventFacts facts;
};

using Actions = QList<Action>;

// X11: the scan code is the X key code (evdev code + 8).
Action x11(Action::Kind kind, int qtKey, quint32 keycode, Qt::KeyboardModifiers mods = {}) {
    return {kind, {qtKey, mods, keycode, 0, kind == Action::Press}};
}
Action xPress(int qtKey, quint32 keycode, Qt::KeyboardModifiers mods = {}) {
    return x11(Action::Press, qtKey, keycode, mods);
}
Action xRelease(int qtKey, quint32 keycode, Qt::KeyboardModifiers mods = {}) {
    return x11(Action::Release, qtKey, keycode, mods);
}
// macOS: Qt reports Command as Control and Control as Meta; the virtual key
// code carries the position.
Action macPress(int qtKey, quint32 virtualKey, Qt::KeyboardModifiers mods = {}) {
    return {Action::Press, {qtKey, mods, 0, virtualKey, true}};
}
// A system whose events carry no position known here.
Action plainPress(int qtKey, Qt::KeyboardModifiers mods = {}) {
    return {Action::Press, {qtKey, mods, 0, 0, true}};
}
Action plainRelease(int qtKey, Qt::KeyboardModifiers mods = {}) {
    return {Action::Release, {qtKey, mods, 0, 0, false}};
}
Action focusLost() { return {Action::FocusLost, {}}; }

// X key codes of a US keyboard under the evdev keymap.
// clang-format off
enum XKey : quint32 {
    kxEscape = 9, kx1 = 10, kxTab = 23, kxQ = 24, kxBackspace = 22, kxY = 29, kxCtrl = 37,
    kxA = 38, kxD = 40, kxShift = 50, kxSlash = 61, kxAlt = 64, kxF5 = 71, kxKp1 = 87,
    kxUp = 111, kxSuper = 133, kxX = 53, kxF24 = 202,
};
// macOS virtual key codes.
enum MacKey : quint32 {
    kmK = 0x28, kmA = 0x00, kmX = 0x07, kmCommand = 0x37, kmShift = 0x38, kmCtrl = 0x3B,
};
// clang-format on

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Meta = Qt::MetaModifier;

struct Outcome {
    QStringList recorded;
    QStringList warnings;
    QString pending;
    bool recording = false;
};

Outcome play(const QString& osType, const Actions& actions, bool startFirst = true) {
    const HostSystem system = choiceNamed<SystemType>(osType);
    ShortcutRecording recording(system);
    const KeyboardPlatform platform{system, osType == QLatin1String("macos")};
    if (startFirst)
        recording.start();
    Outcome out;
    for (const Action& action : actions) {
        ShortcutRecording::Step step;
        switch (action.kind) {
        case Action::Press:
            step = recording.press(readKeyEvent(action.facts, platform));
            break;
        case Action::Release:
            step = recording.release(readKeyEvent(action.facts, platform));
            break;
        case Action::FocusLost:
            step = recording.focusLost();
            break;
        }
        if (step.recorded)
            out.recorded << *step.recorded;
        if (!step.warning.isEmpty())
            out.warnings << step.warning;
        if (step.needsModifier)
            out.warnings << kNeedsModifier;
    }
    out.pending = recording.pending();
    out.recording = recording.isRecording();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Actions)

class TestShortcutRecording : public QObject {
    Q_OBJECT

    // One row per case; shared by the behaviour test and the grammar test.
    static void cases() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("recording");

        const QStringList none;
        QTest::newRow("Alt then Q")
            << "linux" << Actions{xPress(Qt::Key_Alt, kxAlt, Alt), xPress(Qt::Key_Q, kxQ, Alt)}
            << QStringList{"Alt+Q"} << none << "" << false;
        QTest::newRow("Shift+Alt+/ is not ?")
            << "linux"
            << Actions{xPress(Qt::Key_Shift, kxShift, Shift),
                       xPress(Qt::Key_Alt, kxAlt, Shift | Alt),
                       xPress(Qt::Key_Question, kxSlash, Shift | Alt)}
            << QStringList{"Shift+Alt+/"} << none << "" << false;
        QTest::newRow("Alt+Escape is recorded")
            << "linux" << Actions{xPress(Qt::Key_Escape, kxEscape, Alt)}
            << QStringList{"Alt+Escape"} << none << "" << false;
        QTest::newRow("Ctrl+Backspace is recorded")
            << "linux" << Actions{xPress(Qt::Key_Backspace, kxBackspace, Ctrl)}
            << QStringList{"Ctrl+Backspace"} << none << "" << false;
        QTest::newRow("Ctrl+Tab")
            << "linux" << Actions{xPress(Qt::Key_Control, kxCtrl, Ctrl), xPress(Qt::Key_Tab, kxTab, Ctrl)}
            << QStringList{"Ctrl+Tab"} << none << "" << false;
        QTest::newRow("Ctrl+Shift+D")
            << "linux"
            << Actions{xPress(Qt::Key_Control, kxCtrl, Ctrl),
                       xPress(Qt::Key_Shift, kxShift, Ctrl | Shift),
                       xPress(Qt::Key_D, kxD, Ctrl | Shift)}
            << QStringList{"Ctrl+Shift+D"} << none << "" << false;
        QTest::newRow("modifiers in fixed order")
            << "linux"
            << Actions{xPress(Qt::Key_Alt, kxAlt, Alt), xPress(Qt::Key_Shift, kxShift, Alt | Shift),
                       xPress(Qt::Key_Control, kxCtrl, Alt | Shift | Ctrl),
                       xPress(Qt::Key_F5, kxF5, Alt | Shift | Ctrl)}
            << QStringList{"Ctrl+Shift+Alt+F5"} << none << "" << false;
        QTest::newRow("Ctrl+Shift+1 by position, not the character")
            << "linux" << Actions{xPress(Qt::Key_Exclam, kx1, Ctrl | Shift)}
            << QStringList{"Ctrl+Shift+1"} << none << "" << false;
        QTest::newRow("German layout: the Y position types Z")
            << "linux" << Actions{xPress(Qt::Key_Z, kxY, Ctrl)} << QStringList{"Ctrl+Y"} << none
            << "" << false;
        QTest::newRow("arrow key")
            << "linux" << Actions{xPress(Qt::Key_Up, kxUp, Alt)} << QStringList{"Alt+ArrowUp"}
            << none << "" << false;
        // A plain key or one with Shift only would be taken from every
        // application: refused, and recording goes on.
        QTest::newRow("A is refused") << "linux" << Actions{xPress(Qt::Key_A, kxA)} << none
                                      << QStringList{kNeedsModifier} << "" << true;
        QTest::newRow("Shift+A is refused")
            << "linux"
            << Actions{xPress(Qt::Key_Shift, kxShift, Shift), xPress(Qt::Key_A, kxA, Shift)} << none
            << QStringList{kNeedsModifier} << "Shift" << true;
        QTest::newRow("Escape is refused") << "linux" << Actions{xPress(Qt::Key_Escape, kxEscape)}
                                           << none << QStringList{kNeedsModifier} << "" << true;
        QTest::newRow("recording goes on after a refusal")
            << "linux"
            << Actions{xPress(Qt::Key_A, kxA), xPress(Qt::Key_Control, kxCtrl, Ctrl),
                       xPress(Qt::Key_A, kxA, Ctrl)}
            << QStringList{"Ctrl+A"} << QStringList{kNeedsModifier} << "" << false;
        QTest::newRow("F5 stands alone") << "linux" << Actions{xPress(Qt::Key_F5, kxF5)}
                                         << QStringList{"F5"} << none << "" << false;
        QTest::newRow("Shift+F24") << "linux" << Actions{xPress(Qt::Key_F24, kxF24, Shift)}
                                   << QStringList{"Shift+F24"} << none << "" << false;
        QTest::newRow("Super+X on Linux: Super left out, X alone refused")
            << "linux" << Actions{xPress(Qt::Key_X, kxX, Meta)} << none
            << QStringList{kMetaWarning, kNeedsModifier} << "" << true;
        QTest::newRow("Command+X on macOS") << "macos" << Actions{macPress(Qt::Key_X, kmX, Ctrl)}
                                            << QStringList{"Command+X"} << none << "" << false;
        QTest::newRow("modifier press reported without itself")
            << "linux" << Actions{xPress(Qt::Key_Control, kxCtrl)} << none << none << "Ctrl"
            << true;
        QTest::newRow("pending follows presses and releases")
            << "linux"
            << Actions{xPress(Qt::Key_Control, kxCtrl, Ctrl),
                       xPress(Qt::Key_Shift, kxShift, Ctrl | Shift),
                       xRelease(Qt::Key_Control, kxCtrl, Shift)}
            << none << none << "Shift" << true;
        QTest::newRow("releasing every modifier empties the pending combination")
            << "linux"
            << Actions{xPress(Qt::Key_Alt, kxAlt, Alt), xRelease(Qt::Key_Alt, kxAlt, Alt)}
            << none << none << "" << true;
        QTest::newRow("Control then focus loss records nothing")
            << "linux" << Actions{xPress(Qt::Key_Control, kxCtrl, Ctrl), focusLost()} << none
            << none << "" << false;
        QTest::newRow("keypad key has no name and finishes nothing")
            << "linux"
            << Actions{xPress(Qt::Key_Control, kxCtrl, Ctrl),
                       xPress(Qt::Key_1, kxKp1, Ctrl | Qt::KeypadModifier)}
            << none << none << "Ctrl" << true;
        QTest::newRow("Super on Linux: warned and left out")
            << "linux"
            << Actions{xPress(Qt::Key_Super_L, kxSuper, Meta),
                       xPress(Qt::Key_Control, kxCtrl, Meta | Ctrl),
                       xPress(Qt::Key_A, kxA, Meta | Ctrl)}
            << QStringList{"Ctrl+A"} << QStringList{kMetaWarning, kMetaWarning, kMetaWarning}
            << "" << false;
        QTest::newRow("release with Super held warns on Linux")
            << "linux"
            << Actions{xPress(Qt::Key_Super_L, kxSuper, Meta),
                       xRelease(Qt::Key_A, kxA, Meta)}
            << none << QStringList{kMetaWarning, kMetaWarning} << "" << true;
        QTest::newRow("Command+Shift+K on macOS")
            << "macos"
            << Actions{macPress(Qt::Key_Control, kmCommand, Ctrl),
                       macPress(Qt::Key_Shift, kmShift, Ctrl | Shift),
                       macPress(Qt::Key_K, kmK, Ctrl | Shift)}
            << QStringList{"Shift+Command+K"} << none << "" << false;
        QTest::newRow("Control on macOS is Ctrl")
            << "macos"
            << Actions{macPress(Qt::Key_Meta, kmCtrl, Meta), macPress(Qt::Key_A, kmA, Meta)}
            << QStringList{"Ctrl+A"} << none << "" << false;
        QTest::newRow("Command alone then focus loss on macOS records nothing")
            << "macos" << Actions{macPress(Qt::Key_Control, kmCommand, Ctrl), focusLost()}
            << none << none << "" << false;
        QTest::newRow("Win key on Windows: warned, press ignored")
            << "windows"
            << Actions{plainPress(Qt::Key_Control, Ctrl), plainPress(Qt::Key_Meta, Ctrl | Meta),
                       plainPress(Qt::Key_A, Ctrl | Meta)}
            << none << QStringList{kWinWarning, kWinWarning} << "Ctrl" << true;
        QTest::newRow("Windows: recording goes on after the Win key")
            << "windows"
            << Actions{plainPress(Qt::Key_Meta, Meta), plainRelease(Qt::Key_Meta),
                       plainPress(Qt::Key_Control, Ctrl), plainPress(Qt::Key_F5, Ctrl)}
            << QStringList{"Ctrl+F5"} << QStringList{kWinWarning} << "" << false;
        QTest::newRow("no position: Ctrl+Shift+/ from the key code")
            << "windows"
            << Actions{plainPress(Qt::Key_Shift, Shift), plainPress(Qt::Key_Question, Ctrl | Shift)}
            << QStringList{"Ctrl+Shift+/"} << none << "" << false;
        QTest::newRow("no position: backquote, Space, Enter")
            << "windows" << Actions{plainPress(Qt::Key_QuoteLeft, Alt)} << QStringList{"Alt+`"}
            << none << "" << false;
        QTest::newRow("synthetic X event falls back to the key code")
            << "linux" << Actions{plainPress(Qt::Key_Return, Ctrl)} << QStringList{"Ctrl+Enter"}
            << none << "" << false;
        QTest::newRow("only the first complete combination is taken")
            << "linux" << Actions{xPress(Qt::Key_A, kxA, Alt), xPress(Qt::Key_D, kxD, Alt)}
            << QStringList{"Alt+A"} << none << "" << false;
    }

private slots:
    void recording_data() { cases(); }
    void recording() {
        QFETCH(QString, osType);
        QFETCH(Actions, actions);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, warnings);
        QFETCH(QString, pending);
        QFETCH(bool, recording);

        const Outcome out = play(osType, actions);
        QCOMPARE(out.recorded, recorded);
        QCOMPARE(out.warnings, warnings);
        QCOMPARE(out.pending, pending);
        QCOMPARE(out.recording, recording);
    }

    // What the recorder writes is what the shortcut service reads, unchanged.
    void recordedTextsParse_data() { cases(); }
    void recordedTextsParse() {
        QFETCH(QString, osType);
        QFETCH(Actions, actions);
        for (const QString& text : play(osType, actions).recorded) {
            const Result<Accelerator> parsed = parseAccelerator(text);
            QVERIFY2(parsed.isOk(), qPrintable(text + ": " + (parsed ? QString() : parsed.error())));
            QCOMPARE(parsed.value().text(), text);
        }
    }

    void eventsBeforeStartAreIgnored() {
        const Outcome out = play("linux", {xPress(Qt::Key_Alt, kxAlt, Alt), xPress(Qt::Key_Q, kxQ, Alt),
                                           focusLost()},
                                 false);
        QVERIFY(out.recorded.isEmpty());
        QCOMPARE(out.pending, QString());
        QVERIFY(!out.recording);
    }

    // Every X key code the recorder names is a key of the grammar at that
    // very position.
    void everyX11KeyNameParsesAtItsPosition() {
        int named = 0;
        for (quint32 keycode = 0; keycode < 256; ++keycode) {
            const RecorderKey key =
                readKeyEvent(KeyEventFacts{Qt::Key_unknown, {}, keycode, 0, true},
                             KeyboardPlatform{SystemType::Linux, false});
            if (key.name.isEmpty())
                continue;
            ++named;
            const Result<Accelerator> parsed = parseAccelerator(key.name);
            QVERIFY2(parsed.isOk(), qPrintable(key.name));
            QCOMPARE(parsed.value().x11Keycode(), uint(keycode));
            QCOMPARE(parsed.value().key, key.name);
        }
        // Digits, letters, eleven punctuation keys, Space, eleven named keys, four arrows, F1-F24.
        QCOMPARE(named, 10 + 26 + 11 + 1 + 10 + 4 + 24);
    }

    void everyMacKeyNameParsesAtItsPosition() {
        for (quint32 code = 0; code < 128; ++code) {
            const RecorderKey key = readKeyEvent(KeyEventFacts{Qt::Key_A, {}, 0, code, true},
                                                 KeyboardPlatform{SystemType::MacOS, true});
            if (key.name.isEmpty())
                continue;
            const Result<Accelerator> parsed = parseAccelerator(key.name);
            QVERIFY2(parsed.isOk(), qPrintable(key.name));
            QCOMPARE(parsed.value().macKeyCode, int(code));
        }
    }

    // The fallback names every Qt key it knows with a name of the grammar.
    void everyQtKeyNameParses() {
        QList<int> keys;
        for (int k = 0x20; k < 0x7f; ++k)
            keys << k;
        for (int k = Qt::Key_Escape; k <= Qt::Key_Hyper_R; ++k)
            keys << k;
        int named = 0;
        for (int k : keys) {
            const QString name = acceleratorKeyFromQtKey(k);
            if (name.isEmpty())
                continue;
            ++named;
            QVERIFY2(parseAccelerator(name).isOk(), qPrintable(QString::number(k, 16) + " " + name));
        }
        QVERIFY(named >= 90);
        QCOMPARE(acceleratorKeyFromQtKey(Qt::Key_CapsLock), QString());
    }

    // Reading a real QKeyEvent: the X key code decides, not the text or Qt key.
    void readsQKeyEvent() {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, kxY, 0, 0, "z");
        const RecorderKey key = readKeyEvent(event, KeyboardPlatform{SystemType::Linux, false});
        QCOMPARE(key.name, QString("Y"));
        QCOMPARE(key.held, HeldModifiers(HeldModifier::Ctrl));
        QVERIFY(!key.modifier);
    }
};

QTEST_GUILESS_MAIN(TestShortcutRecording)
#include "tst_shortcut_recording.moc"
