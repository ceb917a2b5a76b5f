// Key names of both platforms, the macOS modifier-change rule and the decoding
// of the macOS media keys.

#include "core/keys/LinuxKeyNames.h"
#include "core/keys/MacKeyNames.h"
#include "core/keys/MacMediaKeys.h"
#include "core/keys/MacModifierTracker.h"

#include <QTest>

#include <linux/input-event-codes.h>

#include <optional>
#include <vector>

using namespace tovik;

Q_DECLARE_METATYPE(std::optional<tovik::KeyTransition>)

namespace {

// X11 keycode of a kernel key code.
constexpr unsigned x11(unsigned evdevCode) {
    return evdevCode + 8;
}

constexpr std::uint64_t kShift = MacModifierTracker::kShiftMask;
constexpr std::uint64_t kControl = MacModifierTracker::kControlMask;
constexpr std::uint64_t kOption = MacModifierTracker::kOptionMask;
constexpr std::uint64_t kCommand = MacModifierTracker::kCommandMask;
constexpr std::uint64_t kCapsLock = 0x10000; // kCGEventFlagMaskAlphaShift
constexpr std::uint64_t kFn = 0x800000;      // kCGEventFlagMaskSecondaryFn
constexpr std::uint64_t kLeftShiftBit = 0x2; // device-dependent side bits
constexpr std::uint64_t kRightShiftBit = 0x4;

// macOS virtual key codes used below.
enum MacKey : unsigned {
    MacShiftLeft = 56,
    MacShiftRight = 60,
    MacCapsLock = 57,
    MacControlLeft = 59,
    MacControlRight = 62,
    MacCommandLeft = 55,
    MacOptionLeft = 58,
    MacFunction = 63,
};

KeyTransition press(const char* key) {
    return {KeyTransition::Press, key};
}
KeyTransition release(const char* key) {
    return {KeyTransition::Release, key};
}

std::int64_t auxData(unsigned keyType, unsigned keyState, unsigned low = 0) {
    return std::int64_t(keyType) << 16 | std::int64_t(keyState) << 8 | low;
}

QString describe(const std::optional<KeyTransition>& t) {
    if (!t)
        return QStringLiteral("nothing");
    return (t->kind == KeyTransition::Press ? QStringLiteral("press ")
                                            : QStringLiteral("release ")) +
           t->key;
}

} // namespace

namespace QTest {
template <> char* toString(const std::optional<KeyTransition>& t) {
    return qstrdup(describe(t).toUtf8().constData());
}
} // namespace QTest

class TestKeyNames : public QObject {
    Q_OBJECT

private slots:
    void linuxNames_data() {
        QTest::addColumn<uint>("keycode");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* tag, unsigned keycode, const char* name) {
            QTest::newRow(tag) << keycode << QString(name);
        };
        // Letters and digits: both ends of each run, and rows of the layout.
        row("A", x11(KEY_A), "KeyA");
        row("Q", x11(KEY_Q), "KeyQ");
        row("Z", x11(KEY_Z), "KeyZ");
        row("M", x11(KEY_M), "KeyM");
        row("L", x11(KEY_L), "KeyL");
        row("P", x11(KEY_P), "KeyP");
        row("1", x11(KEY_1), "Num1");
        row("9", x11(KEY_9), "Num9");
        row("0", x11(KEY_0), "Num0");
        // Punctuation.
        row("minus", x11(KEY_MINUS), "Minus");
        row("equal", x11(KEY_EQUAL), "Equal");
        row("[", x11(KEY_LEFTBRACE), "LeftBracket");
        row("]", x11(KEY_RIGHTBRACE), "RightBracket");
        row("backslash", x11(KEY_BACKSLASH), "BackSlash");
        row(";", x11(KEY_SEMICOLON), "SemiColon");
        row("'", x11(KEY_APOSTROPHE), "Quote");
        row("`", x11(KEY_GRAVE), "BackQuote");
        row(",", x11(KEY_COMMA), "Comma");
        row(".", x11(KEY_DOT), "Dot");
        row("/", x11(KEY_SLASH), "Slash");
        // Editing and whitespace.
        row("enter", x11(KEY_ENTER), "Return");
        row("tab", x11(KEY_TAB), "Tab");
        row("space", x11(KEY_SPACE), "Space");
        row("backspace", x11(KEY_BACKSPACE), "Backspace");
        row("escape", x11(KEY_ESC), "Escape");
        row("caps lock", x11(KEY_CAPSLOCK), "CapsLock");
        // Modifiers, both sides.
        row("left shift", x11(KEY_LEFTSHIFT), "ShiftLeft");
        row("right shift", x11(KEY_RIGHTSHIFT), "ShiftRight");
        row("left ctrl", x11(KEY_LEFTCTRL), "ControlLeft");
        row("right ctrl", x11(KEY_RIGHTCTRL), "ControlRight");
        row("left alt", x11(KEY_LEFTALT), "Alt");
        row("right alt", x11(KEY_RIGHTALT), "AltGr");
        row("left meta", x11(KEY_LEFTMETA), "MetaLeft");
        row("right meta", x11(KEY_RIGHTMETA), "MetaRight");
        // Function keys: the three separate runs of kernel codes.
        row("F1", x11(KEY_F1), "F1");
        row("F10", x11(KEY_F10), "F10");
        row("F11", x11(KEY_F11), "F11");
        row("F12", x11(KEY_F12), "F12");
        row("F13", x11(KEY_F13), "F13");
        row("F18", x11(KEY_F18), "F18");
        row("F24", x11(KEY_F24), "F24");
        // Navigation block.
        row("up", x11(KEY_UP), "UpArrow");
        row("down", x11(KEY_DOWN), "DownArrow");
        row("left", x11(KEY_LEFT), "LeftArrow");
        row("right", x11(KEY_RIGHT), "RightArrow");
        row("home", x11(KEY_HOME), "Home");
        row("end", x11(KEY_END), "End");
        row("page up", x11(KEY_PAGEUP), "PageUp");
        row("page down", x11(KEY_PAGEDOWN), "PageDown");
        row("insert", x11(KEY_INSERT), "Insert");
        row("delete", x11(KEY_DELETE), "Delete");
        row("print", x11(KEY_SYSRQ), "PrintScreen");
        row("scroll lock", x11(KEY_SCROLLLOCK), "ScrollLock");
        row("pause", x11(KEY_PAUSE), "Pause");
        row("num lock", x11(KEY_NUMLOCK), "NumLock");
        row("102nd", x11(KEY_102ND), "IntlBackslash");
        // Keypad.
        row("kp0", x11(KEY_KP0), "Kp0");
        row("kp1", x11(KEY_KP1), "Kp1");
        row("kp5", x11(KEY_KP5), "Kp5");
        row("kp9", x11(KEY_KP9), "Kp9");
        row("kp enter", x11(KEY_KPENTER), "KpReturn");
        row("kp minus", x11(KEY_KPMINUS), "KpMinus");
        row("kp plus", x11(KEY_KPPLUS), "KpPlus");
        row("kp asterisk", x11(KEY_KPASTERISK), "KpMultiply");
        row("kp slash", x11(KEY_KPSLASH), "KpDivide");
        row("kp dot", x11(KEY_KPDOT), "KpDelete");
        // Media.
        row("volume up", x11(KEY_VOLUMEUP), "VolumeUp");
        row("volume down", x11(KEY_VOLUMEDOWN), "VolumeDown");
        row("mute", x11(KEY_MUTE), "VolumeMute");
        row("play/pause", x11(KEY_PLAYPAUSE), "PlayPause");
        row("next", x11(KEY_NEXTSONG), "NextTrack");
        row("previous", x11(KEY_PREVIOUSSONG), "PreviousTrack");
        // Codes checked against xmodmap -pke of an X server with evdev rules.
        row("xmodmap a", 38, "KeyA");
        row("xmodmap Control_R", 105, "ControlRight");
        row("xmodmap Print", 107, "PrintScreen");
        row("xmodmap less", 94, "IntlBackslash");
        row("xmodmap KP_Delete", 91, "KpDelete");
        row("xmodmap XF86AudioPlay", 172, "PlayPause");
        // Everything else.
        row("kp equal", x11(KEY_KPEQUAL), "Unknown(125)");
        row("compose", x11(KEY_COMPOSE), "Unknown(135)");
        row("power", x11(KEY_POWER), "Unknown(124)");
        row("stop cd", x11(KEY_STOPCD), "Unknown(174)");
        row("fn", x11(KEY_FN), "Unknown(472)");
        row("zero", 0, "Unknown(0)");
        row("below offset", 7, "Unknown(7)");
        row("reserved", x11(KEY_RESERVED), "Unknown(8)");
        row("linefeed", x11(KEY_LINEFEED), "Unknown(109)");
        row("gap 84", x11(84), "Unknown(92)");
        row("last byte", 255, "Unknown(255)");
        row("past byte", 256, "Unknown(256)");
        row("huge", 4294967295u, "Unknown(4294967295)");
    }
    void linuxNames() {
        QFETCH(uint, keycode);
        QFETCH(QString, name);
        QCOMPARE(linuxKeyName(keycode), name);
    }

    // Every letter, digit and function key has its name, so that no row of the
    // table is missing or shifted.
    void linuxRunsAreComplete() {
        const unsigned letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                    KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                    KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
        for (int i = 0; i < 26; ++i)
            QCOMPARE(linuxKeyName(x11(letters[i])), QStringLiteral("Key") + QChar('A' + i));
        const unsigned digits[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                   KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
        const unsigned keypad[] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,
                                   KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(linuxKeyName(x11(digits[i])), QStringLiteral("Num%1").arg(i));
            QCOMPARE(linuxKeyName(x11(keypad[i])), QStringLiteral("Kp%1").arg(i));
        }
        const unsigned functionKeys[] = {KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,
                                         KEY_F7,  KEY_F8,  KEY_F9,  KEY_F10, KEY_F11, KEY_F12,
                                         KEY_F13, KEY_F14, KEY_F15, KEY_F16, KEY_F17, KEY_F18,
                                         KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};
        for (int i = 0; i < 24; ++i)
            QCOMPARE(linuxKeyName(x11(functionKeys[i])), QStringLiteral("F%1").arg(i + 1));
    }

    // No two keys share a name: a duplicated row would hide a wrong code.
    void linuxNamesAreDistinct() {
        QHash<QString, unsigned> seen;
        for (unsigned code = 0; code < 300; ++code) {
            const QString name = linuxKeyName(code);
            if (name.startsWith(QLatin1String("Unknown(")))
                continue;
            QVERIFY2(
                !seen.contains(name),
                qPrintable(QStringLiteral("%1 for %2 and %3").arg(name).arg(seen[name]).arg(code)));
            seen.insert(name, code);
        }
        // 26 letters, 10 digits, 11 punctuation, 6 editing, 8 modifiers, 24
        // function keys, 4 arrows, 11 navigation, 16 keypad, 6 media.
        QCOMPARE(seen.size(), 122);
    }

    void macNames_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("name");
        const auto row = [](unsigned code, const char* name) {
            QTest::newRow(qPrintable(QString::number(code))) << code << QString(name);
        };
        row(0, "KeyA");
        row(1, "KeyS");
        row(6, "KeyZ");
        row(9, "KeyV");
        row(11, "KeyB");
        row(12, "KeyQ");
        row(16, "KeyY");
        row(17, "KeyT");
        row(18, "Num1");
        row(22, "Num6");
        row(23, "Num5");
        row(24, "Equal");
        row(25, "Num9");
        row(26, "Num7");
        row(27, "Minus");
        row(28, "Num8");
        row(29, "Num0");
        row(30, "RightBracket");
        row(33, "LeftBracket");
        row(36, "Return");
        row(39, "Quote");
        row(41, "SemiColon");
        row(42, "BackSlash");
        row(43, "Comma");
        row(44, "Slash");
        row(45, "KeyN");
        row(46, "KeyM");
        row(47, "Dot");
        row(48, "Tab");
        row(49, "Space");
        row(50, "BackQuote");
        row(51, "Backspace");
        row(53, "Escape");
        row(54, "MetaRight");
        row(55, "MetaLeft");
        row(56, "ShiftLeft");
        row(57, "CapsLock");
        row(58, "Alt");
        row(59, "ControlLeft");
        row(60, "ShiftRight");
        row(61, "AltGr");
        row(63, "Function");
        row(96, "F5");
        row(97, "F6");
        row(98, "F7");
        row(99, "F3");
        row(100, "F8");
        row(101, "F9");
        row(103, "F11");
        row(109, "F10");
        row(111, "F12");
        row(118, "F4");
        row(120, "F2");
        row(122, "F1");
        row(123, "LeftArrow");
        row(124, "RightArrow");
        row(125, "DownArrow");
        row(126, "UpArrow");
        // Holes in the table and keys without a name of their own.
        row(10, "Unknown(10)"); // ISO section key
        row(52, "Unknown(52)");
        row(62, "Unknown(62)"); // right Control
        row(64, "Unknown(64)"); // F17
        row(76, "Unknown(76)"); // keypad Enter
        row(82, "Unknown(82)"); // keypad 0
        row(102, "Unknown(102)");
        row(105, "Unknown(105)"); // F13
        row(115, "Unknown(115)"); // Home
        row(117, "Unknown(117)"); // forward Delete
        row(127, "Unknown(127)");
        row(128, "Unknown(128)");
        row(65535, "Unknown(65535)");
    }
    void macNames() {
        QFETCH(uint, code);
        QFETCH(QString, name);
        QCOMPARE(macKeyName(code), name);
    }

    // Each step is (flags, key code, expected transition); the tracker is fed
    // the steps in order.
    void modifierChanges_data() {
        QTest::addColumn<std::vector<std::uint64_t>>("flags");
        QTest::addColumn<std::vector<unsigned>>("codes");
        QTest::addColumn<std::vector<std::optional<KeyTransition>>>("expected");
        using T = std::optional<KeyTransition>;

        QTest::newRow("shift press and release")
            << std::vector<std::uint64_t>{kShift | kLeftShiftBit, 0}
            << std::vector<unsigned>{MacShiftLeft, MacShiftLeft}
            << std::vector<T>{press("ShiftLeft"), release("ShiftLeft")};

        // Right Shift under a held left Shift leaves the Shift class active both
        // ways, so it says nothing; the release of the left key is still seen.
        QTest::newRow("second shift under held shift")
            << std::vector<std::uint64_t>{kShift | kLeftShiftBit,
                                          kShift | kLeftShiftBit | kRightShiftBit,
                                          kShift | kLeftShiftBit, 0}
            << std::vector<unsigned>{MacShiftLeft, MacShiftRight, MacShiftRight, MacShiftLeft}
            << std::vector<T>{press("ShiftLeft"), std::nullopt, std::nullopt, release("ShiftLeft")};

        // Releasing the first of two held Shift keys is silent too; the last
        // one up is reported under its own name.
        QTest::newRow("shift keys released crosswise")
            << std::vector<std::uint64_t>{kShift, kShift, kShift, 0}
            << std::vector<unsigned>{MacShiftLeft, MacShiftRight, MacShiftLeft, MacShiftRight}
            << std::vector<T>{press("ShiftLeft"), std::nullopt, std::nullopt,
                              release("ShiftRight")};

        QTest::newRow("caps lock changes nothing")
            << std::vector<std::uint64_t>{kCapsLock, 0, kCapsLock | kShift}
            << std::vector<unsigned>{MacCapsLock, MacCapsLock, MacShiftLeft}
            << std::vector<T>{std::nullopt, std::nullopt, press("ShiftLeft")};

        QTest::newRow("fn changes nothing")
            << std::vector<std::uint64_t>{kFn, 0} << std::vector<unsigned>{MacFunction, MacFunction}
            << std::vector<T>{std::nullopt, std::nullopt};

        QTest::newRow("command while control held")
            << std::vector<std::uint64_t>{kControl, kControl | kCommand, kCommand, 0}
            << std::vector<unsigned>{MacControlLeft, MacCommandLeft, MacControlLeft, MacCommandLeft}
            << std::vector<T>{press("ControlLeft"), press("MetaLeft"), release("ControlLeft"),
                              release("MetaLeft")};

        QTest::newRow("right control is unknown")
            << std::vector<std::uint64_t>{kControl, 0}
            << std::vector<unsigned>{MacControlRight, MacControlRight}
            << std::vector<T>{press("Unknown(62)"), release("Unknown(62)")};

        // Two classes changing in one event: Shift is looked at first and
        // decides; the kept flags then hold both.
        QTest::newRow("two classes at once, shift first")
            << std::vector<std::uint64_t>{kShift | kOption, kOption}
            << std::vector<unsigned>{MacOptionLeft, MacShiftLeft}
            << std::vector<T>{press("Alt"), release("ShiftLeft")};

        // One class appears while another goes away in the same event: the
        // class first in the order Shift, Control, Option, Command decides
        // between press and release; the key is still the event's key code.
        QTest::newRow("shift decides over control")
            << std::vector<std::uint64_t>{kControl, kShift}
            << std::vector<unsigned>{MacControlLeft, MacShiftLeft}
            << std::vector<T>{press("ControlLeft"), press("ShiftLeft")};
        QTest::newRow("control decides over option")
            << std::vector<std::uint64_t>{kControl, kOption}
            << std::vector<unsigned>{MacControlLeft, MacOptionLeft}
            << std::vector<T>{press("ControlLeft"), release("Alt")};
        QTest::newRow("option decides over command")
            << std::vector<std::uint64_t>{kCommand, kOption}
            << std::vector<unsigned>{MacCommandLeft, MacCommandLeft}
            << std::vector<T>{press("MetaLeft"), press("MetaLeft")};
        QTest::newRow("shift decides over command")
            << std::vector<std::uint64_t>{kShift, kCommand}
            << std::vector<unsigned>{MacShiftLeft, MacCommandLeft}
            << std::vector<T>{press("ShiftLeft"), release("MetaLeft")};

        // Caps Lock under a held Option says nothing and does not disturb the
        // release of Option.
        QTest::newRow("caps lock while option held")
            << std::vector<std::uint64_t>{kOption, kOption | kCapsLock, 0}
            << std::vector<unsigned>{MacOptionLeft, MacCapsLock, MacOptionLeft}
            << std::vector<T>{press("Alt"), std::nullopt, release("Alt")};
    }
    void modifierChanges() {
        QFETCH(std::vector<std::uint64_t>, flags);
        QFETCH(std::vector<unsigned>, codes);
        QFETCH(std::vector<std::optional<KeyTransition>>, expected);
        QCOMPARE(flags.size(), expected.size());
        QCOMPARE(codes.size(), expected.size());
        MacModifierTracker tracker;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const std::optional<KeyTransition> got = tracker.flagsChanged(flags[i], codes[i]);
            QVERIFY2(got == expected[i],
                     qPrintable(QStringLiteral("step %1: got %2, want %3")
                                    .arg(i)
                                    .arg(describe(got), describe(expected[i]))));
        }
    }

    void keptFlagsFollowTransitionsOnly() {
        MacModifierTracker tracker;
        QCOMPARE(tracker.keptFlags(), 0u);
        tracker.flagsChanged(kControl | 0x1, MacControlLeft);
        QCOMPARE(tracker.keptFlags(), kControl | 0x1);
        tracker.flagsChanged(kControl | kCapsLock, MacCapsLock);
        QCOMPARE(tracker.keptFlags(), kControl | 0x1);
    }

    void mediaKeys_data() {
        QTest::addColumn<int>("subtype");
        QTest::addColumn<qint64>("data1");
        QTest::addColumn<std::optional<KeyTransition>>("expected");
        using T = std::optional<KeyTransition>;
        const struct {
            unsigned type;
            const char* name;
        } named[] = {{0, "VolumeUp"},       {1, "VolumeDown"}, {2, "BrightnessUp"},
                     {3, "BrightnessDown"}, {4, "CapsLock"},   {7, "VolumeMute"},
                     {8, "UpArrow"},        {9, "DownArrow"},  {10, "NumLock"},
                     {16, "PlayPause"},     {17, "NextTrack"}, {18, "PreviousTrack"}};
        for (const auto& key : named) {
            QTest::addRow("%s down", key.name)
                << 8 << qint64(auxData(key.type, 0x0A)) << T(press(key.name));
            QTest::addRow("%s up", key.name)
                << 8 << qint64(auxData(key.type, 0x0B)) << T(release(key.name));
        }
        QTest::newRow("state 0 is up") << 8 << qint64(auxData(0, 0x00)) << T(release("VolumeUp"));
        QTest::newRow("state 0x0A with repeat bit in low byte")
            << 8 << qint64(auxData(16, 0x0A, 0x01)) << T(press("PlayPause"));
        QTest::newRow("bits above 23 ignored")
            << 8 << qint64(0x7F000000LL | auxData(1, 0x0A)) << T(press("VolumeDown"));
        QTest::newRow("negative data word")
            << 8 << qint64(std::int64_t(-1) << 24 | auxData(7, 0x0A)) << T(press("VolumeMute"));
        QTest::newRow("eject") << 8 << qint64(auxData(14, 0x0A)) << T();
        QTest::newRow("type 5") << 8 << qint64(auxData(5, 0x0A)) << T();
        QTest::newRow("type 19") << 8 << qint64(auxData(19, 0x0A)) << T();
        QTest::newRow("type 255") << 8 << qint64(auxData(255, 0x0A)) << T();
        QTest::newRow("subtype 7") << 7 << qint64(auxData(0, 0x0A)) << T();
        QTest::newRow("subtype 0") << 0 << qint64(auxData(16, 0x0A)) << T();
    }
    void mediaKeys() {
        QFETCH(int, subtype);
        QFETCH(qint64, data1);
        QFETCH(std::optional<KeyTransition>, expected);
        QCOMPARE(decodeMacMediaKey(subtype, data1), expected);
    }
};

QTEST_GUILESS_MAIN(TestKeyNames)
#include "tst_keynames.moc"
