// The "text" label style as pure rules: keys show what they typed, the
// history runs typed text together and edits it with Backspace, Enter and
// Tab, chords stay chords, and held keys leave with the label they showed.

#include "pages/overlay/echo/EchoHistory.h"
#include "pages/overlay/echo/EchoState.h"
#include "pages/overlay/echo/KeyLabels.h"
#include "pages/overlay/echo/TextLabels.h"

#include <QTest>

using namespace tovik;

namespace {

// The signs the expected strings are built from: the multiplication sign before a repeat count,
// then the signs for Enter, Tab and Backspace, and the open box that makes a space visible.
const QString kTimes = QStringLiteral("\u00D7");
const QString kReturn = QStringLiteral("\u23CE");
const QString kTab = QStringLiteral("\u21E5");
const QString kBackspace = QStringLiteral("\u232B");
const QString kOpenBox = QStringLiteral("\u2423");

// Handed to KeyLabelSource as its text lookup. The brackets show in a result which labels came
// through it: the click row expects "<keys.leftClick>", while "Ctrl" or "PgUp" arrive bare.
QString bracketed(const QString& key) {
    return "<" + key + ">";
}

// One step: "+Name" presses a key that types nothing, "+Name=text" one that
// typed text ("+Name=" a dead key), "-Name" releases, "@1500" moves the
// clock. "*text" types each character of text as a key of its own.
EchoState play(const QStringList& steps, EchoStyle style, LabelStyle labelStyle = LabelStyle::Text,
               SystemType system = SystemType::Linux) {
    // Starts from an empty EchoState and feeds each returned state into the next call, so lists of
    // steps never affect one another. The clock stays at 0 until an "@" step; without one, no time
    // passes between presses.
    const KeyLabelSource labels{system, bracketed, labelStyle};
    EchoState state;
    double now = 0;
    for (const QString& step : steps) {
        const QString arg = step.mid(1);
        const PressConditions when{.clickEcho = true, .style = style, .nowMs = now};
        // A step needs at least its sign, since front() may not be called on an empty string.
        switch (step.front().unicode()) {
        case '+': {
            // The first "=" splits name from text. "+KeyY=Z" gives KeyY and "Z"; "+Equal=" gives
            // Equal and an empty but present text; "+Return" gives no text at all. The last two
            // must stay distinct: a dead key shows nothing, a key without text shows its label.
            const qsizetype equals = arg.indexOf(u'=');
            const std::optional<QString> typed =
                equals < 0 ? std::nullopt : std::optional(arg.mid(equals + 1));
            state = pressKey(state, equals < 0 ? arg : arg.left(equals), labels, when, typed);
            break;
        }
        case '-':
            state = releaseKey(state, arg, labels);
            break;
        case '@':
            now = arg.toDouble();
            break;
        case '*':
            // Goes by UTF-16 units and reuses one key name, so the outcome rests on the text
            // alone. A character outside the basic plane would be split in two here, so the row
            // that needs one uses "+KeyX=" instead. The release after each press keeps the key
            // from staying held.
            for (const QChar c : arg) {
                state = pressKey(state, "KeyX", labels, when, QString(c));
                state = releaseKey(state, "KeyX", labels);
            }
            break;
        default:
            qFatal("no step %s", qPrintable(step));
        }
    }
    return state;
}

QString shown(const QStringList& steps, EchoStyle style, LabelStyle labelStyle = LabelStyle::Text,
              SystemType system = SystemType::Linux) {
    return shownText(play(steps, style, labelStyle, system), style, false);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". The enums
// travel through the rows as int and are cast back in the test.
class TestEchoText : public QObject {
    Q_OBJECT

private slots:
    // The labels of keys that type nothing.
    void labels_data() {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QString>("label");
        const int linux_ = int(SystemType::Linux), mac = int(SystemType::MacOS);
        QTest::newRow("enter") << linux_ << "Return" << kReturn;
        QTest::newRow("keypad enter") << linux_ << "KpReturn" << kReturn;
        QTest::newRow("tab") << linux_ << "Tab" << kTab;
        QTest::newRow("backspace") << linux_ << "Backspace" << kBackspace;
        QTest::newRow("space") << linux_ << "Space" << kOpenBox;
        QTest::newRow("mac enter") << mac << "Return" << kReturn;
        QTest::newRow("a letter as its cap") << linux_ << "KeyT"
                                             << "T";
        QTest::newRow("a named key as its cap") << linux_ << "PageUp"
                                                << "PgUp";
        QTest::newRow("a modifier as its cap") << linux_ << "ControlLeft"
                                               << "Ctrl";
        QTest::newRow("mac modifier") << mac << "ShiftLeft"
                                      << "\u21E7";
        QTest::newRow("function key") << linux_ << "F5"
                                      << "F5";
        QTest::newRow("click") << linux_ << "LClick"
                               << "<keys.leftClick>";
    }
    void labels() {
        QFETCH(int, system);
        QFETCH(QString, keyName);
        QFETCH(QString, label);
        const KeyLabelSource source{SystemType(system), bracketed, LabelStyle::Text};
        QCOMPARE(source.label(keyName), label);
        QVERIFY(!textLabels().empty());
    }

    void history_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        // Shift is down for "(", ")" and ":", yet leaves no trace: a modifier that only helped to
        // type a character makes no chord, and its release does not break the run.
        QTest::newRow("a line of code")
            << QStringList{"*for",       "+Space= ",     "-Space",      "*i in range",
                           "+ShiftLeft", "+Num9=(",      "-Num9",       "-ShiftLeft",
                           "+Num3=3",    "-Num3",        "+ShiftRight", "+Num0=)",
                           "-Num0",      "+SemiColon=:", "-SemiColon",  "-ShiftRight"}
            << "for i in range(3):";
        // "prnt" loses "t" and "n", leaving "pr", and "int" continues that same run.
        QTest::newRow("backspace takes a character back")
            << QStringList{"*prnt", "+Backspace", "+Backspace", "*int"} << "print";
        // Four presses against two characters: the first two empty the run, the other two become
        // one chord entry counted twice.
        QTest::newRow("backspace takes back what was typed only")
            << QStringList{"*ab", "+Backspace", "+Backspace", "+Backspace", "+Backspace"}
            << kBackspace + " " + kTimes + "2";
        // Backspace edits only when typed text is the latest entry. Here Ctrl+S stands between, so
        // "ab" stays whole. Entries are parted by two spaces.
        QTest::newRow("backspace after a chord is a chord")
            << QStringList{"*ab", "+ControlLeft", "+KeyS=S", "-KeyS", "-ControlLeft", "+Backspace"}
            << "ab  Ctrl+S  " + kBackspace;
        // This character takes two UTF-16 units. Removing just one would leave half a surrogate
        // pair behind the "a".
        QTest::newRow("a character beyond the basic plane goes whole")
            << QStringList{"*a", "+KeyX=\U0001F600", "+Backspace"} << "a";
        QTest::newRow("enter and tab join the line")
            << QStringList{"*if x:", "+Return", "+Tab", "*y"} << "if x:" + kReturn + kTab + "y";
        // The Enter sign counts as one typed character, so a single Backspace removes it and "c"
        // joins "ab" again.
        QTest::newRow("backspace takes enter back")
            << QStringList{"*ab", "+Return", "+Backspace", "*c"} << "abc";
        QTest::newRow("with a modifier they are chords")
            << QStringList{"*a",           "+ShiftLeft", "+Tab",    "-Tab",      "-ShiftLeft",
                           "+ControlLeft", "+Return",    "-Return", "+Backspace"}
            << "a  Shift+" + kTab + "  Ctrl+" + kReturn + "  Ctrl+" + kBackspace;
        // The key is KeyY but the layout typed Z, so the chord reads Ctrl+Z. The third press
        // carries a small "z" and still counts as the same chord, giving 3. Once Ctrl is up, "cd"
        // starts a new run.
        QTest::newRow("chords keep the cap, upper case, and count")
            << QStringList{"*ab",        "+ControlLeft", "+ShiftLeft", "+KeyT=T", "-KeyT",
                           "-ShiftLeft", "+KeyY=Z",      "-KeyY",      "+KeyY=Z", "-KeyY",
                           "+KeyY=z",    "-ControlLeft", "*cd"}
            << "ab  Ctrl+Shift+T  Ctrl+Z " + kTimes + "3  cd";
        // AltGr, unlike Ctrl, does not turn a typed character into a chord: "@" joins the "a".
        QTest::newRow("altgr types")
            << QStringList{"*a", "+AltGr", "+KeyQ=@", "-KeyQ", "-AltGr"} << "a@";
        // Three presses without a release between them, as auto-repeat sends them, add three
        // letters and not a count.
        QTest::newRow("repeated characters are text")
            << QStringList{"+KeyL=l", "+KeyL=l", "+KeyL=l"} << "lll";
        QTest::newRow("a space alone is visible") << QStringList{"+Space= "} << kOpenBox;
        // A run of nothing but spaces is drawn with open boxes. In the next row the run has other
        // characters, so its spaces stay plain.
        QTest::newRow("spaces after a chord are visible")
            << QStringList{"+ControlLeft", "+KeyS=S",  "-KeyS",
                           "-ControlLeft", "+Space= ", "+Space= "}
            << "Ctrl+S  " + kOpenBox + kOpenBox;
        QTest::newRow("trailing space is a gap") << QStringList{"*x = "} << "x = ";
        QTest::newRow("dead key then its letter")
            << QStringList{"+Equal=", "-Equal", "+KeyE=\u00e9", "-KeyE"} << "\u00e9";
        QTest::newRow("a dead key alone shows nothing") << QStringList{"+Equal="} << "";
        QTest::newRow("keys without text are chords")
            << QStringList{"*a", "+F5", "+LeftArrow", "+LeftArrow", "*b"}
            << "a  F5  \u2190 " + kTimes + "2  b";
        // The input is three characters over the limit, so three are dropped from the front and
        // the newest text stays in view.
        QTest::newRow("a long line keeps its end")
            << QStringList{"*" + QString(kTypedMaxLength, u'x') + "end"}
            << QString(kTypedMaxLength - 3, u'x') + "end";
        // Without text the same keys give entries of their own: Num9 under Shift is "Shift+9"
        // here, where "+Num9=(" would have added "(" to a run.
        QTest::newRow("no text at all: the key caps")
            << QStringList{"+KeyA",      "+ShiftLeft", "+Num9", "-Num9",
                           "-ShiftLeft", "+Return",    "+KeyB"}
            << "A  Shift+9  " + kReturn + "  B";
    }
    void history() {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QCOMPARE(shown(steps, EchoStyle::History), text);
    }

    // Backspace with nothing typed to take is the chord ⌫, after the keys
    // without text too.
    void backspaceWithoutTypedText() {
        // "A" came from a press without text, so it is a chord and Backspace cannot take it. Enter
        // carries no text either, but its sign counts as typed even when it stands alone, so the
        // next line ends empty.
        QCOMPARE(shown({"+KeyA", "+Backspace"}, EchoStyle::History), "A  " + kBackspace);
        QCOMPARE(shown({"+Return", "+Backspace"}, EchoStyle::History), "");
    }

    // The held style shows the same labels, and a release takes away what
    // its press showed even where the key's cap says something else.
    void held_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed character") << QStringList{"+ShiftLeft", "+Num9=("} << "[ Shift+( ]";
        // The release names only Num9, whose cap is 9, while "(" is on show. It has to find the
        // label remembered from the press, or "(" would stay.
        QTest::newRow("typed character released")
            << QStringList{"+ShiftLeft", "+Num9=(", "-Num9"} << "[ Shift ]";
        QTest::newRow("space") << QStringList{"+Space= "} << "[ " + kOpenBox + " ]";
        QTest::newRow("enter") << QStringList{"+Return"} << "[ " + kReturn + " ]";
        QTest::newRow("the layout's letter in a chord")
            << QStringList{"+ControlLeft", "+KeyY=Z"} << "[ Ctrl+Z ]";
        QTest::newRow("the layout's letter released")
            << QStringList{"+ControlLeft", "+KeyY=Z", "-KeyY"} << "[ Ctrl ]";
        // Repeated presses hold the key once, so one release is enough to clear it.
        QTest::newRow("auto-repeat released once")
            << QStringList{"+KeyA=a", "+KeyA=a", "+KeyA=a", "-KeyA"} << "";
        // Labels are held by key and not by text: releasing KeyA leaves the equal "a" of the
        // keypad key.
        QTest::newRow("two keys with one text")
            << QStringList{"+KeyA=a", "+Kp1=a", "-KeyA"} << "[ a ]";
        QTest::newRow("a dead key shows nothing") << QStringList{"+Equal="} << "";
        QTest::newRow("a dead key released")
            << QStringList{"+Equal=", "-Equal", "+KeyE=\u00ea"} << "[ \u00ea ]";
    }
    void held() {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QCOMPARE(shown(steps, EchoStyle::Held), text);
    }

    // The other styles never read the text a press carries.
    void otherStylesIgnoreTheText_data() {
        QTest::addColumn<int>("labelStyle");
        QTest::addColumn<int>("echoStyle");
        QTest::addColumn<QString>("text");
        // Shift is never released, so in the history it heads both chords, while the held style
        // lists the three keys together. Neither "(" nor "z" may appear.
        QTest::newRow("names, history")
            << int(LabelStyle::Names) << int(EchoStyle::History) << "Shift+9  Shift+KeyY";
        QTest::newRow("keycaps, history")
            << int(LabelStyle::Keycaps) << int(EchoStyle::History) << "Shift+9  Shift+Y";
        QTest::newRow("names, held")
            << int(LabelStyle::Names) << int(EchoStyle::Held) << "[ Shift+9+KeyY ]";
    }
    void otherStylesIgnoreTheText() {
        QFETCH(int, labelStyle);
        QFETCH(int, echoStyle);
        QFETCH(QString, text);
        const KeyLabelSource noCatalogue{SystemType::Linux, {}, LabelStyle(labelStyle)};
        EchoState state;
        const PressConditions when{.clickEcho = true, .style = EchoStyle(echoStyle)};
        state = pressKey(state, "ShiftLeft", noCatalogue, when);
        state = pressKey(state, "Num9", noCatalogue, when, QString("("));
        state = pressKey(state, "KeyY", noCatalogue, when, QString("z"));
        QCOMPARE(shownText(state, EchoStyle(echoStyle), false), text);
    }

    // Clearing forgets the held labels with the rest.
    void clearingForgetsHeldLabels() {
        EchoState state = play({"+ControlLeft", "+KeyY=Z"}, EchoStyle::Held);
        // Two keys are down but one label is remembered: KeyY, which showed the Z it typed.
        // ControlLeft came without text and adds none.
        QCOMPARE(state.heldLabels.size(), 1);
        QVERIFY(clearEcho(state).heldLabels.isEmpty());
    }
};

// Runs on a core application without a GUI, which is enough because these rules work on plain
// state and strings.
QTEST_GUILESS_MAIN(TestEchoText)
#include "tst_echo_text.moc"
