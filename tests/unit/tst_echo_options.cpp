// The echo's options as pure rules: key caps per system, the history of
// chords, the shortcuts-only filter, the wheel's label, and how the keyboard
// section reads the options from whatever a file holds.

#include "pages/overlay/echo/EchoHistory.h"
#include "pages/overlay/echo/EchoOptions.h"
#include "pages/overlay/echo/EchoState.h"
#include "pages/overlay/echo/KeyLabels.h"
#include "pages/overlay/echo/KeycapLabels.h"
#include "pages/shared/Settings.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tovik;

namespace {

// A catalogue that shows which key it was asked for.
QString bracketed(const QString& key) { return "<" + key + ">"; }

// Turns Unicode code points into a QString, so the tables below can give symbols by number.
// cp({0xD7}) + "3", for example, is the multiplication sign followed by 3.
QString cp(std::initializer_list<char32_t> codes) {
    QString text;
    // fromUcs4 is given a length of 1 because code is a single value with no terminating zero
    // after it; without the length it would read past the variable.
    for (char32_t code : codes)
        text += QString::fromUcs4(&code, 1);
    return text;
}

// One step of a typing sequence: "+Name" presses, "-Name" releases, "~down"
// is a wheel notch, "@1500" moves the clock to 1500 ms.
EchoState play(const QStringList& steps, EchoStyle style, bool onlyShortcuts,
               LabelStyle labelStyle = LabelStyle::Names) {
    // The system is fixed to Linux, so the chords expected from this helper use that system's
    // labels. The same source serves presses and releases, so a key has one label for the whole
    // sequence.
    const KeyLabelSource labels{SystemType::Linux, bracketed, labelStyle};
    EchoState state;
    // The clock moves on "@" steps alone. A sequence without one runs wholly at 0 ms, so nothing
    // in it ages.
    double now = 0;
    for (const QString& step : steps) {
        // Drops the marker character: "+KeyA" leaves "KeyA", and "~down" leaves "down", which
        // becomes the label "Scroll down".
        const QString arg = step.mid(1);
        // Rebuilt for every step because nowMs may have moved since the last one. Click echo is on
        // throughout, since wheel notches are dropped without it.
        const PressConditions when{.clickEcho = true, .onlyShortcuts = onlyShortcuts,
                                   .style = style, .nowMs = now};
        // The first character picks the operation, and the returned state replaces the old one. A
        // step with any other first character matches no branch and changes nothing, so a mistyped
        // marker shows up only as a wrong final text.
        if (step.startsWith('+'))
            state = pressKey(state, arg, labels, when);
        else if (step.startsWith('-'))
            state = releaseKey(state, arg, labels);
        else if (step.startsWith('~'))
            state = scrollWheel(state, "Scroll " + arg, when);
        else if (step.startsWith('@'))
            now = arg.toDouble();
    }
    return state;
}

} // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner ending in _data, the partner
// fills a table first and the slot then runs once per row, reading its cells with QFETCH. Every
// test builds its own state from values, so no test depends on another having run. The tests go
// from single labels, through history and filter rules, to whole key sequences and finally the
// stored settings.
class TestEchoOptions : public QObject {
    Q_OBJECT

private slots:
    // --- key caps -------------------------------------------------------------------------

    void keycaps_data() {
        // Cells are streamed into a row in the order of these columns, and QFETCH finds them by
        // name and type, so a renamed or retyped column must be changed in keycaps() too.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("label");
        // The underscore keeps the name clear of linux, which some compilers predefine as a macro
        // on that system.
        const QString mac = "macos", linux_ = "linux", win = "windows";
        QTest::newRow("letter linux") << "KeyA" << linux_ << "A";
        QTest::newRow("letter mac") << "KeyZ" << mac << "Z";
        QTest::newRow("digit") << "Num1" << win << "1";
        QTest::newRow("keypad digit") << "Kp7" << linux_ << "7";
        QTest::newRow("function key") << "F5" << mac << "F5";
        QTest::newRow("escape mac") << "Escape" << mac << "Esc";
        QTest::newRow("escape linux") << "Escape" << linux_ << "Esc";
        // Left and right alike.
        for (const char* ctrl : {"ControlLeft", "ControlRight"}) {
            // addRow formats its name like printf, giving "ControlLeft mac" and so on, which keeps
            // row names distinct across the loop. On macOS the cap is a symbol, elsewhere a word.
            QTest::addRow("%s mac", ctrl) << ctrl << mac << cp({0x2303});
            QTest::addRow("%s linux", ctrl) << ctrl << linux_ << "Ctrl";
            QTest::addRow("%s win", ctrl) << ctrl << win << "Ctrl";
        }
        for (const char* shift : {"ShiftLeft", "ShiftRight"}) {
            QTest::addRow("%s mac", shift) << shift << mac << cp({0x21E7});
            QTest::addRow("%s linux", shift) << shift << linux_ << "Shift";
        }
        // The one modifier in this table with a different cap on all three systems, so each system
        // needs its own row.
        for (const char* meta : {"MetaLeft", "MetaRight"}) {
            QTest::addRow("%s mac", meta) << meta << mac << cp({0x2318});
            QTest::addRow("%s linux", meta) << meta << linux_ << "Super";
            QTest::addRow("%s win", meta) << meta << win << "Win";
        }
        QTest::newRow("alt mac") << "Alt" << mac << cp({0x2325});
        // AltGr shares the cap of Alt, although the shortcuts filter further down treats the two
        // keys differently.
        QTest::newRow("altgr linux") << "AltGr" << linux_ << "Alt";
        // The symbol is expected on macOS alone here. The names style uses the same symbol on
        // Linux, as namesStyleIsTheDefault() checks, so the Linux row below also tells the two
        // styles apart.
        QTest::newRow("return mac") << "Return" << mac << cp({0x21A9});
        QTest::newRow("return linux") << "Return" << linux_ << "Enter";
        QTest::newRow("return win") << "Return" << win << "Enter";
        QTest::newRow("backspace mac") << "Backspace" << mac << cp({0x232B});
        QTest::newRow("backspace win") << "Backspace" << win << "Backspace";
        QTest::newRow("tab mac") << "Tab" << mac << cp({0x21E5});
        QTest::newRow("tab linux") << "Tab" << linux_ << "Tab";
        QTest::newRow("space mac") << "Space" << mac << cp({0x2423});
        QTest::newRow("space linux") << "Space" << linux_ << "Space";
        QTest::newRow("left mac") << "LeftArrow" << mac << cp({0x2190});
        QTest::newRow("up linux") << "UpArrow" << linux_ << cp({0x2191});
        QTest::newRow("right win") << "RightArrow" << win << cp({0x2192});
        QTest::newRow("down win") << "DownArrow" << win << cp({0x2193});
        // Clicks in the catalogue's words; keys without a cap keep their names' label.
        QTest::newRow("left click") << "LClick" << linux_ << "<keys.leftClick>";
        // The angle brackets come from bracketed(), so they prove that the text was looked up in
        // the catalogue under this key and not taken from a fixed cap.
        QTest::newRow("right click mac") << "RClick" << mac << "<keys.rightClick>";
        QTest::newRow("symbol keeps its label") << "Slash" << linux_ << "/";
        QTest::newRow("media keeps its label") << "PlayPause" << linux_ << cp({0x23EF});
        // The last fallback: a name with neither a cap nor a label of its own comes back
        // unchanged, so an unfamiliar key still shows something.
        QTest::newRow("unknown name") << "Key245" << linux_ << "Key245";
    }
    void keycaps() {
        QFETCH(QString, name);
        QFETCH(QString, osType);
        QFETCH(QString, label);
        const HostSystem system = choiceNamed<SystemType>(osType);
        // The label is fetched twice, directly and through a KeyLabelSource set to key caps. Both
        // must agree, because key sequences get their labels through the source.
        QCOMPARE(keycapLabel(name, system, bracketed), label);
        const KeyLabelSource source{system, bracketed, LabelStyle::Keycaps};
        QCOMPARE(source.label(name), label);
    }

    // The names style is untouched by the key caps.
    void namesStyleIsTheDefault() {
        // The style is left out on purpose of the check: the source must fall back to names.
        // "KeyA" shows the difference, since the key caps would give "A".
        const KeyLabelSource names{SystemType::Linux, bracketed};
        QCOMPARE(names.label("KeyA"), QString("KeyA"));
        QCOMPARE(names.label("ControlLeft"), QString("Ctrl"));
        QCOMPARE(names.label("Return"), cp({0x21A9}));
    }

    // Walks the whole key cap table, so a new row that leaves a system's cell unlisted or without
    // text fails here even if keycaps_data() has no row for that key.
    void everyKeycapRowNamesAKnownSystemCell() {
        for (const KeyLabelRow& row : keycapLabels())
            for (const LabelCell& cell : row.columns)
                QVERIFY(cell.kind != LabelCell::Unlisted && !cell.text.empty());
    }

    void styleNames_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("keycaps");
        QTest::newRow("defaults") << "" << false << false;
        QTest::newRow("held names") << "held" << false << false;
        QTest::newRow("history") << "history" << true << false;
        QTest::newRow("keycaps") << "keycaps" << false << true;
        // Matching is case-sensitive: "History" is an unknown name and gives the default style.
        QTest::newRow("wrong case") << "History" << false << false;
        QTest::newRow("unknown") << "wild" << false << false;
    }
    // The same stored text goes to both readers. "history" must therefore leave the label style at
    // its default, and "keycaps" must leave the echo style at its default.
    void styleNames() {
        QFETCH(QString, stored);
        QFETCH(bool, history);
        QFETCH(bool, keycaps);
        QCOMPARE(echoStyleFor(stored) == EchoStyle::History, history);
        QCOMPARE(labelStyleFor(stored) == LabelStyle::Keycaps, keycaps);
    }

    // --- history ----------------------------------------------------------------------------

    void history_data() {
        QTest::addColumn<QStringList>("chords"); // "chord@ms"
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"Ctrl+C@0"} << "Ctrl+C";
        QTest::newRow("left to right") << QStringList{"Ctrl+C@0", "Ctrl+V@10"}
                                       << "Ctrl+C  Ctrl+V";
        // Three presses of A in a row become one entry with a count of 3, while the earlier chords
        // stay uncounted. Entries are separated by two spaces, a count from its chord by one.
        QTest::newRow("repeat counts") << QStringList{"Ctrl+C@0", "Ctrl+V@10", "A@20", "A@30",
                                                      "A@40"}
                                       << QString("Ctrl+C  Ctrl+V  A %1").arg(cp({0xD7}) + "3");
        // A chord is counted only against the newest entry. With B in between, the second A starts
        // an entry of its own.
        QTest::newRow("a repeat after another chord is new")
            << QStringList{"A@0", "B@1", "A@2"} << "A  B  A";
        QStringList ten;
        // Makes F1@0 to F10@9, ten different chords, so none merge. Two more than the limit of
        // eight means F1 and F2 must go.
        for (int i = 0; i < 10; ++i)
            ten << QString("F%1@%2").arg(i + 1).arg(i);
        QTest::newRow("eight at most, oldest dropped")
            << ten << "F3  F4  F5  F6  F7  F8  F9  F10";
        QStringList counted = ten;
        // Repeats the newest chord while the history is full. It must raise the count of F10 to 2
        // without taking a place, so F3 is still the oldest entry.
        counted << "F10@20";
        QTest::newRow("count on the eighth")
            << counted << QString("F3  F4  F5  F6  F7  F8  F9  F10 %1").arg(cp({0xD7}) + "2");
    }
    void history() {
        QFETCH(QStringList, chords);
        QFETCH(QString, text);
        EchoHistory h;
        for (const QString& chord : chords) {
            // Relies on exactly one "@" per cell: the chord stands before it and the time in
            // milliseconds after it.
            const QStringList parts = chord.split('@');
            // addChord returns the new history, so the result has to be assigned back for the next
            // chord to build on it.
            h = addChord(h, parts[0], parts[1].toDouble());
        }
        QCOMPARE(historyText(h), text);
        QVERIFY(h.entries.size() <= kHistoryMaxEntries);
    }

    void expiry_data() {
        QTest::addColumn<double>("lastMs");
        QTest::addColumn<double>("nowMs");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("kept");
        // Times are in milliseconds but the lifetime is in seconds: 1000 + 2.5 * 1000 = 3500. At
        // 3499 the history is kept; at exactly 3500 it is already gone.
        QTest::newRow("before") << 1000.0 << 3499.0 << 2.5 << true;
        QTest::newRow("at the time") << 1000.0 << 3500.0 << 2.5 << false;
        QTest::newRow("after") << 1000.0 << 9000.0 << 2.5 << false;
        QTest::newRow("short") << 0.0 << 499.0 << 0.5 << true;
        QTest::newRow("long") << 0.0 << 9999.0 << 10.0 << true;
    }
    void expiry() {
        QFETCH(double, lastMs);
        QFETCH(double, nowMs);
        QFETCH(double, seconds);
        QFETCH(bool, kept);
        const EchoHistory h = addChord({}, "A", lastMs);
        // The first check wants an unexpired history back unchanged, the second wants an expired
        // one empty. Together they rule out a result that is merely altered.
        QCOMPARE(expireHistory(h, nowMs, seconds) == h, kept);
        QCOMPARE(expireHistory(h, nowMs, seconds).entries.isEmpty(), !kept);
    }

    void chords() {
        // The held parts come first in the order given and the key last, joined by "+". With
        // nothing held there is no leading "+".
        QCOMPARE(chordText({}, "A"), QString("A"));
        QCOMPARE(chordText({"Ctrl", "Shift"}, "A"), QString("Ctrl+Shift+A"));
    }

    // --- shortcuts only ------------------------------------------------------------------------

    void shortcutFilter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("shown");
        QTest::newRow("plain letter") << "KeyA" << QStringList{} << false;
        // Shift does not make a shortcut, since a shifted letter is still ordinary typing.
        QTest::newRow("shifted letter") << "KeyA" << QStringList{"ShiftLeft"} << false;
        // AltGr counts as typing too, because many layouts use it to reach further characters. Alt
        // itself does make a shortcut, as the Tab row shows.
        QTest::newRow("altgr letter") << "KeyE" << QStringList{"AltGr"} << false;
        QTest::newRow("ctrl left") << "KeyC" << QStringList{"ControlLeft"} << true;
        QTest::newRow("ctrl right") << "KeyC" << QStringList{"ControlRight"} << true;
        QTest::newRow("alt") << "Tab" << QStringList{"Alt"} << true;
        QTest::newRow("super") << "KeyL" << QStringList{"MetaLeft"} << true;
        QTest::newRow("meta right") << "KeyL" << QStringList{"MetaRight"} << true;
        // One qualifying modifier is enough; Shift held beside it does not cancel it.
        QTest::newRow("shift and ctrl") << "KeyT" << QStringList{"ShiftLeft", "ControlLeft"} << true;
        QTest::newRow("F1") << "F1" << QStringList{} << true;
        // F24 is the highest function key accepted. The rows below pin the edges: F25 and F0 are
        // out of range, and F01 fails because of its leading zero.
        QTest::newRow("F24") << "F24" << QStringList{} << true;
        QTest::newRow("F25 is no key") << "F25" << QStringList{} << false;
        QTest::newRow("F0 is no key") << "F0" << QStringList{} << false;
        QTest::newRow("F01 is no key") << "F01" << QStringList{} << false;
        // Escape passes with nothing held, unlike Space and Return, which belong to typing.
        QTest::newRow("escape") << "Escape" << QStringList{} << true;
        QTest::newRow("space") << "Space" << QStringList{} << false;
        QTest::newRow("return") << "Return" << QStringList{} << false;
        QTest::newRow("digit") << "Num1" << QStringList{} << false;
        QTest::newRow("click") << "LClick" << QStringList{} << true;
    }
    // The filter works on raw key names such as "ControlLeft", not on the labels shown to the
    // user.
    void shortcutFilter() {
        QFETCH(QString, key);
        QFETCH(QStringList, held);
        QFETCH(bool, shown);
        QCOMPARE(echoesAsShortcut(key, held), shown);
    }

    // --- what the bubble shows --------------------------------------------------------------

    void shown_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("onlyShortcuts");
        QTest::addColumn<QString>("text");
        const QString times = cp({0xD7});
        QTest::newRow("held, as before") << QStringList{"+ShiftLeft", "+KeyA"} << false << false
                                         << "[ Shift+KeyA ]";
        QTest::newRow("held, shortcuts: plain typing hidden")
            << QStringList{"+KeyH", "-KeyH", "+KeyI"} << false << true << "";
        QTest::newRow("held, shortcuts: shift alone hidden")
            << QStringList{"+ShiftLeft", "+KeyA"} << false << true << "";
        // In the held style a qualifying modifier shows as soon as it goes down, before any key
        // completes the chord.
        QTest::newRow("held, shortcuts: ctrl alone shows")
            << QStringList{"+ControlLeft"} << false << true << "[ Ctrl ]";
        QTest::newRow("held, shortcuts: ctrl+c")
            << QStringList{"+ControlLeft", "+KeyC"} << false << true << "[ Ctrl+KeyC ]";
        QTest::newRow("held, shortcuts: F5 alone")
            << QStringList{"+F5"} << false << true << "[ F5 ]";
        // The filter follows what is held now. Once Ctrl is up, X is plain typing again, and the
        // earlier Ctrl+C does not keep the bubble open.
        QTest::newRow("held, shortcuts: released ctrl hides again")
            << QStringList{"+ControlLeft", "+KeyC", "-KeyC", "-ControlLeft", "+KeyX"} << false
            << true << "";
        // Ctrl stays down over C and V, so both entries carry it. A then goes down three times,
        // the last time without a release between, and all three count.
        QTest::newRow("history: chords and counts")
            << QStringList{"+ControlLeft", "+KeyC", "-KeyC", "+KeyV", "-KeyV", "-ControlLeft",
                           "+KeyA", "-KeyA", "+KeyA", "+KeyA"}
            << true << false << QString("Ctrl+KeyC  Ctrl+KeyV  KeyA %1").arg(times + "3");
        QTest::newRow("history: modifiers alone add nothing")
            << QStringList{"+ShiftLeft", "-ShiftLeft"} << true << false << "";
        // Four presses with no release between them stand for a key held down. Each one adds to
        // the count, and the Shift held meanwhile stays part of the chord.
        QTest::newRow("history: auto-repeat counts")
            << QStringList{"+ShiftLeft", "+KeyA", "+KeyA", "+KeyA", "+KeyA"} << true << false
            << QString("Shift+KeyA %1").arg(times + "4");
        // The A before Ctrl goes down and the B after it comes up are both left out, which leaves
        // the one real shortcut as the whole history.
        QTest::newRow("history, shortcuts: plain keys left out")
            << QStringList{"+KeyA", "+ControlLeft", "+KeyS", "-KeyS", "-ControlLeft", "+KeyB"}
            << true << true << "Ctrl+KeyS";
        QTest::newRow("held: wheel shows with modifiers")
            << QStringList{"+ControlLeft", "~down"} << false << false << "[ Ctrl+Scroll down ]";
        // The bubble holds one wheel direction at a time, so the later notch replaces the earlier
        // one and does not join it.
        QTest::newRow("held: wheel replaces its direction")
            << QStringList{"~down", "~up"} << false << false << "[ Scroll up ]";
        // The wheel is not subject to the shortcuts filter: a notch shows with no modifier held.
        QTest::newRow("held, shortcuts: wheel follows click echo alone")
            << QStringList{"~down"} << false << true << "[ Scroll down ]";
        QTest::newRow("history: wheel counts")
            << QStringList{"~down", "~down", "~down"} << true << false
            << QString("Scroll down %1").arg(times + "3");
    }
    void shown() {
        QFETCH(QStringList, steps);
        QFETCH(bool, history);
        QFETCH(bool, onlyShortcuts);
        QFETCH(QString, text);
        const EchoStyle style = history ? EchoStyle::History : EchoStyle::Held;
        // Style and filter go to both calls, because keys are recorded under them and the text is
        // then read under them. Differing values would test a mix that no row describes.
        QCOMPARE(shownText(play(steps, style, onlyShortcuts), style, onlyShortcuts), text);
    }

    void keycapsInAChord() {
        const EchoState state =
            play({"+ControlRight", "+KeyC"}, EchoStyle::History, true, LabelStyle::Keycaps);
        QCOMPARE(shownText(state, EchoStyle::History, true), QString("Ctrl+C"));
    }

    void wheelEndsAndClears() {
        // Holds Shift during a notch, so that ending the scroll can be seen to remove the wheel's
        // label while leaving the held key in place.
        EchoState state = play({"+ShiftLeft", "~left"}, EchoStyle::Held, false);
        QCOMPARE(echoText(endScroll(state)), QString("[ Shift ]"));
        QCOMPARE(echoText(clearEcho(play({"~left"}, EchoStyle::History, false))), QString());
        // The entries are checked as well as the text, so a history that is merely not displayed
        // would not pass.
        QVERIFY(clearEcho(play({"~left"}, EchoStyle::History, false)).history.entries.isEmpty());
    }

    void wheelDroppedWithoutClickEchoOrOnFocus() {
        const PressConditions noClicks{.clickEcho = false};
        QCOMPARE(scrollWheel({}, "Scroll down", noClicks), EchoState{});
        // Click echo is on here, which leaves the focused board as the reason for dropping the
        // notch. Comparing with a fresh EchoState shows that nothing at all was recorded.
        const PressConditions focused{.boardFocused = true, .clickEcho = true};
        QCOMPARE(scrollWheel({}, "Scroll down", focused), EchoState{});
    }

    // --- the settings members -------------------------------------------------------------

    void defaultsAreAppendedInOrder() {
        // The order expected below is not alphabetical, so the test depends on Json keeping its
        // members in the order they were inserted.
        const Json keyboard = KeyboardSettings().toJson();
        // Everything after offsetY is compared, so a newly appended setting must be added to the
        // expected list. If offsetY were absent, indexOf would give -1 and the comparison would
        // start from the first key and fail.
        QStringList keys;
        for (auto it = keyboard.begin(); it != keyboard.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The echo options follow the specified members; the pause shortcut and
        // the excluded applications come last.
        QCOMPARE(keys.mid(keys.indexOf("offsetY") + 1),
                 (QStringList{"echoStyle", "historySeconds", "labelStyle", "onlyShortcuts",
                              "enableWheelEcho", "pauseEchoShortcut", "excludedApps",
                              "echoMonitors", "echoPosition"}));
        // Nine names are listed after offsetY, which leaves eight up to and including it. The
        // total catches a member added among those eight, which the comparison above cannot see.
        QCOMPARE(keys.size(), 17);
        const KeyboardSettings defaults;
        QCOMPARE(defaults.echoStyle, EchoStyle::Held);
        QCOMPARE(defaults.historySeconds, 2.5);
        QCOMPARE(defaults.labelStyle, LabelStyle::Names);
        QCOMPARE(defaults.onlyShortcuts, false);
        QCOMPARE(defaults.enableWheelEcho, false);
    }

    void hostileMembers_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<double>("historySeconds");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("onlyShortcuts");
        QTest::newRow("missing") << "{}" << 2.5 << false << false;
        QTest::newRow("stored") << R"({"echoStyle":"history","historySeconds":4,
                                       "onlyShortcuts":true})"
                                << 4.0 << true << true;
        // A value of the wrong type gives the default of 2.5, whereas a number out of range is
        // moved to the nearest limit: 0 and -3 become 0.5, and 1e300 becomes 10.
        QTest::newRow("text for number") << R"({"historySeconds":"long"})" << 2.5 << false
                                         << false;
        QTest::newRow("below range") << R"({"historySeconds":0})" << 0.5 << false << false;
        QTest::newRow("above range") << R"({"historySeconds":1e300})" << 10.0 << false << false;
        QTest::newRow("negative") << R"({"historySeconds":-3})" << 0.5 << false << false;
        // Several members are wrong at once, and each must fall back on its own without upsetting
        // the others.
        QTest::newRow("wrong types") << R"({"echoStyle":7,"onlyShortcuts":"yes",
                                           "labelStyle":null})"
                                     << 2.5 << false << false;
        QTest::newRow("unknown style") << R"({"echoStyle":"stream"})" << 2.5 << false << false;
    }
    void hostileMembers() {
        QFETCH(QString, section);
        QFETCH(double, historySeconds);
        QFETCH(bool, history);
        QFETCH(bool, onlyShortcuts);
        // Every section in the table is well-formed JSON, so parsing succeeds and it is fromJson
        // that has to cope with the odd values.
        const KeyboardSettings k = KeyboardSettings::fromJson(Json::parse(section.toStdString()));
        QCOMPARE(k.historySeconds, historySeconds);
        QCOMPARE(k.echoStyle == EchoStyle::History, history);
        // No row stores a usable label style or mentions the wheel echo, so both are expected at
        // their defaults throughout.
        QCOMPARE(k.labelStyle, LabelStyle::Names);
        QCOMPARE(k.onlyShortcuts, onlyShortcuts);
        QCOMPARE(k.enableWheelEcho, false);
    }

    void notANumberIsTheDefault() {
        Json section = Json::object();
        // JSON text cannot express NaN, so the value is put straight into the object. NaN compares
        // false with both limits, so limiting the range alone would let it through; it has to be
        // recognised and replaced by 2.5.
        section["historySeconds"] = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(KeyboardSettings::fromJson(section).historySeconds, 2.5);
    }
};

// Runs the tests with a QCoreApplication and no GUI, so they need no display. The .moc file has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEchoOptions)
#include "tst_echo_options.moc"
