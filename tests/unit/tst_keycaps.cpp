// The "keycaps" label style as pure rules: the words each interface
// language's keyboards print, the legends of a chord's caps (mouse buttons
// included) in the held and history styles, and where the caps go.

#include "pages/overlay/echo/EchoState.h"
#include "pages/overlay/echo/KeyLabels.h"
#include "pages/overlay/echo/KeycapLabels.h"
#include "pages/overlay/echo/KeycapLayout.h"
#include "pages/overlay/echo/KeycapNames.h"
#include "pages/overlay/echo/KeycapPainter.h"
#include "pages/overlay/echo/KeycapRow.h"
#include "pages/shared/Locale.h"

#include <QTest>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::KeycapChord)

namespace {

// A catalogue that shows which key it was asked for.
QString bracketed(const QString& key) {
    return "<" + key + ">";
}

KeyLabelSource keycaps(const QString& language, SystemType system = SystemType::Linux) {
    return {system, bracketed, LabelStyle::Keycaps, [language] { return language; }};
}

// "Ctrl C | A ×3": caps by their legends, a mouse as "mouse:left".
QString describe(const KeycapRow& row) {
    QStringList chords;
    for (const KeycapChord& chord : row) {
        QStringList caps;
        for (const Keycap& cap : chord.caps) {
            switch (cap.mouse) {
            case MouseGlyph::None:
                caps << cap.legend;
                break;
            case MouseGlyph::Left:
                caps << "mouse:left";
                break;
            case MouseGlyph::Middle:
                caps << "mouse:middle";
                break;
            case MouseGlyph::Right:
                caps << "mouse:right";
                break;
            }
        }
        if (chord.count > 1)
            caps << keycapCountText(chord.count);
        chords << caps.join(' ');
    }
    return chords.join(" | ");
}

// "+Name" presses, "-Name" releases, through the key caps of a language.
EchoState play(const QStringList& steps, const KeyLabelSource& labels, EchoStyle style,
               bool onlyShortcuts) {
    EchoState state;
    double now = 0;
    for (const QString& step : steps) {
        const PressConditions when{
            .clickEcho = true, .onlyShortcuts = onlyShortcuts, .style = style, .nowMs = now += 10};
        if (step.startsWith('+'))
            state = pressKey(state, step.mid(1), labels, when);
        else
            state = releaseKey(state, step.mid(1), labels);
    }
    return state;
}

// Ten pixels a character, as a fixed-width legend font would be.
double tenPerCharacter(const QString& text) {
    return 10.0 * text.size();
}

QString rects(const KeycapLayout& layout) {
    QStringList shown;
    for (const PlacedKeycap& cap : layout.caps)
        shown << QString("%1+%2").arg(cap.rect.x()).arg(cap.rect.width());
    for (const PlacedCount& count : layout.counts)
        shown << QString("%1:%2+%3").arg(count.text).arg(count.rect.x()).arg(count.rect.width());
    return shown.join(' ');
}

} // namespace

class TestKeycaps : public QObject {
    Q_OBJECT

private slots:
    // --- the words of each language's keyboards ------------------------------------------

    void languageWords_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("legend");
        const QString linux_ = "linux", win = "windows", mac = "macos";
        for (const char* ctrl : {"ControlLeft", "ControlRight"}) {
            QTest::addRow("de %s", ctrl) << "de-DE" << linux_ << ctrl << "Strg";
            QTest::addRow("fr %s", ctrl) << "fr-FR" << linux_ << ctrl << "Ctrl";
            QTest::addRow("es %s", ctrl) << "es-ES" << win << ctrl << "Ctrl";
        }
        for (const char* shift : {"ShiftLeft", "ShiftRight"}) {
            QTest::addRow("de %s", shift) << "de-DE" << win << shift << "Umschalt";
            QTest::addRow("fr %s", shift) << "fr-FR" << linux_ << shift << "Maj";
            QTest::addRow("es %s", shift) << "es-ES" << linux_ << shift << "May\u00FAs";
        }
        QTest::newRow("de alt") << "de-DE" << linux_ << "Alt"
                                << "Alt";
        QTest::newRow("de altgr") << "de-DE" << linux_ << "AltGr"
                                  << "Alt Gr";
        QTest::newRow("fr altgr") << "fr-FR" << win << "AltGr"
                                  << "Alt Gr";
        QTest::newRow("es altgr") << "es-ES" << linux_ << "AltGr"
                                  << "Alt Gr";
        QTest::newRow("fr alt") << "fr-FR" << linux_ << "Alt"
                                << "Alt";
        QTest::newRow("de super") << "de-DE" << linux_ << "MetaLeft"
                                  << "Super";
        QTest::newRow("de win") << "de-DE" << win << "MetaRight"
                                << "Win";
        QTest::newRow("de delete") << "de-DE" << linux_ << "Delete"
                                   << "Entf";
        QTest::newRow("de home") << "de-DE" << win << "Home"
                                 << "Pos1";
        QTest::newRow("fr delete") << "fr-FR" << linux_ << "Delete"
                                   << "Suppr";
        QTest::newRow("fr caps lock") << "fr-FR" << linux_ << "CapsLock"
                                      << "Verr Maj";
        QTest::newRow("es return") << "es-ES" << linux_ << "Return"
                                   << "Intro";
        QTest::newRow("es page down") << "es-ES" << win << "PageDown"
                                      << "Av P\u00E1g";
        // Keyboards print the English words.
        for (const char* language : {"en-US", "zh-CN", "zh-TW", "ja-JP", "ko-KR"}) {
            QTest::addRow("%s ctrl", language) << language << linux_ << "ControlLeft"
                                               << "Ctrl";
            QTest::addRow("%s shift", language) << language << win << "ShiftRight"
                                                << "Shift";
            QTest::addRow("%s delete", language) << language << linux_ << "Delete"
                                                 << "Del";
        }
        QTest::newRow("no language") << "" << linux_ << "ShiftLeft"
                                     << "Shift";
        QTest::newRow("unknown language") << "pt-BR" << linux_ << "ControlLeft"
                                          << "Ctrl";
        QTest::newRow("code case counts") << "DE-de" << linux_ << "ControlLeft"
                                          << "Ctrl";
        // macOS keyboards print their symbols whatever the language.
        QTest::newRow("de mac ctrl") << "de-DE" << mac << "ControlLeft"
                                     << "\u2303";
        QTest::newRow("fr mac shift") << "fr-FR" << mac << "ShiftLeft"
                                      << "\u21E7";
        // Letters and digits are what the key prints.
        QTest::newRow("de letter") << "de-DE" << linux_ << "KeyZ"
                                   << "Z";
        QTest::newRow("fr digit") << "fr-FR" << linux_ << "Num1"
                                  << "1";
    }
    void languageWords() {
        QFETCH(QString, language);
        QFETCH(QString, osType);
        QFETCH(QString, key);
        QFETCH(QString, legend);
        const HostSystem system = choiceNamed<SystemType>(osType);
        QCOMPARE(keycapLabel(key, system, bracketed, language), legend);
        QCOMPARE(keycaps(language, *system).label(key), legend);
    }

    // The names style reads no language.
    void namesStyleKeepsItsWords() {
        const KeyLabelSource names{SystemType::Linux, bracketed, LabelStyle::Names,
                                   [] { return QString("de-DE"); }};
        QCOMPARE(names.label("ControlLeft"), QString("Ctrl"));
        QCOMPARE(names.label("ShiftLeft"), QString("Shift"));
        QCOMPARE(names.label("KeyA"), QString("KeyA"));
    }

    // Each table is for an interface language, names keys that have a cap,
    // once each, and gives a word of its own.
    void everyWordIsForAKnownLanguageAndKey() {
        for (const KeycapLanguage& table : keycapLanguages()) {
            const QString language =
                QString::fromUtf16(table.language.data(), qsizetype(table.language.size()));
            QVERIFY2(isLanguageCode(language), qPrintable(language));
            QStringList seen;
            for (const KeycapName& name : table.names) {
                const QString key =
                    QString::fromUtf16(name.keyName.data(), qsizetype(name.keyName.size()));
                const auto& rows = keycapLabels();
                QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                     [&](const KeyLabelRow& row) {
                                         return QStringView(row.keyName) == key;
                                     }),
                         qPrintable(language + " " + key));
                QVERIFY2(!seen.contains(key), qPrintable(language + " " + key));
                seen << key;
                QVERIFY2(keycapLabel(key, SystemType::Linux, bracketed) !=
                             keycapLabel(key, SystemType::Linux, bracketed, language),
                         qPrintable(language + " " + key));
            }
        }
    }

    // --- the caps of what the bubble shows ------------------------------------------------

    void chords_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("onlyShortcuts");
        QTest::addColumn<QString>("caps");
        const QString times = "\u00D7";
        QTest::newRow("nothing held") << "en-US" << QStringList{} << false << false << "";
        QTest::newRow("released") << "en-US" << QStringList{"+KeyA", "-KeyA"} << false << false
                                  << "";
        // A lower-case letter is its key; an upper-case one is Shift and the key.
        QTest::newRow("lower-case letter")
            << "en-US" << QStringList{"+KeyA"} << false << false << "A";
        QTest::newRow("upper-case letter")
            << "en-US" << QStringList{"+ShiftLeft", "+KeyA"} << false << false << "Shift A";
        QTest::newRow("German chord")
            << "de-DE" << QStringList{"+ControlLeft", "+ShiftRight", "+KeyT"} << false << false
            << "Strg Umschalt T";
        QTest::newRow("French upper case")
            << "fr-FR" << QStringList{"+ShiftLeft", "+KeyQ"} << false << false << "Maj Q";
        QTest::newRow("modifier released")
            << "de-DE" << QStringList{"+ControlLeft", "+KeyC", "-ControlLeft"} << false << false
            << "C";
        QTest::newRow("left click")
            << "en-US" << QStringList{"+LClick"} << false << false << "mouse:left";
        QTest::newRow("right click")
            << "en-US" << QStringList{"+RClick"} << false << false << "mouse:right";
        QTest::newRow("middle click")
            << "ja-JP" << QStringList{"+MClick"} << false << false << "mouse:middle";
        QTest::newRow("ctrl+click") << "de-DE" << QStringList{"+ControlLeft", "+LClick"} << false
                                    << false << "Strg mouse:left";
        QTest::newRow("shortcuts only: shift alone hidden")
            << "en-US" << QStringList{"+ShiftLeft"} << false << true << "";
        QTest::newRow("history: chords and counts")
            << "en-US" << QStringList{"+ControlLeft", "+KeyC", "-KeyC", "+KeyV", "-KeyV",
                                      "-ControlLeft", "+KeyA", "-KeyA", "+KeyA", "+KeyA"}
            << true << false << QString("Ctrl C | Ctrl V | A %1").arg(times + "3");
        QTest::newRow("history: German") << "de-DE" << QStringList{"+ControlLeft", "+KeyZ", "+KeyZ"}
                                         << true << false << QString("Strg Z %1").arg(times + "2");
        QTest::newRow("history: clicks") << "en-US" << QStringList{"+LClick", "-LClick", "+RClick"}
                                         << true << false << "mouse:left | mouse:right";
        QTest::newRow("history: modifiers alone")
            << "en-US" << QStringList{"+ShiftLeft"} << true << false << "";
    }
    void chords() {
        QFETCH(QString, language);
        QFETCH(QStringList, steps);
        QFETCH(bool, history);
        QFETCH(bool, onlyShortcuts);
        QFETCH(QString, caps);
        const KeyLabelSource labels = keycaps(language);
        const EchoStyle style = history ? EchoStyle::History : EchoStyle::Held;
        const EchoState state = play(steps, labels, style, onlyShortcuts);
        const KeycapRow row = keycapRow(state, style, onlyShortcuts, mouseLabels(labels));
        QCOMPARE(describe(row), caps);
        // The caps say what the text says.
        QCOMPARE(row.isEmpty(), shownText(state, style, onlyShortcuts).isEmpty());
    }

    // The bubble's text keeps the legends, mouse buttons in the catalogue's words.
    void textSaysTheLegends() {
        const KeyLabelSource labels = keycaps("de-DE");
        const EchoState state = play({"+ControlLeft", "+LClick"}, labels, EchoStyle::Held, false);
        QCOMPARE(shownText(state, EchoStyle::Held, false), QString("[ Strg+<keys.leftClick> ]"));
    }

    // The preview line is one cap.
    void previewIsACap() {
        EchoState state;
        state.keys = QStringList{"preview"};
        QCOMPARE(describe(keycapRow(state, EchoStyle::History, false, {})), QString("preview"));
        QCOMPARE(describe(keycapRow(state, EchoStyle::Held, false, {})), QString("preview"));
    }

    // --- where the caps go ---------------------------------------------------------------

    void layout_data() {
        QTest::addColumn<KeycapRow>("row");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<double>("width");
        const auto cap = [](const char* legend) { return Keycap{legend}; };
        QTest::newRow("nothing") << KeycapRow{} << "" << 0.0;
        // Short legends make square caps; long ones their width plus 12 px a side.
        QTest::newRow("one letter") << KeycapRow{{{cap("A")}}} << "0+60" << 60.0;
        QTest::newRow("long legend") << KeycapRow{{{cap("Umschalt")}}} << "0+104" << 104.0;
        QTest::newRow("just square") << KeycapRow{{{cap("Ctrl")}}} << "0+64" << 64.0;
        // Caps of a chord 6 px apart.
        QTest::newRow("chord") << KeycapRow{{{cap("Strg"), cap("C")}}} << "0+64 70+60" << 130.0;
        // A mouse is 5/8 of the height wide.
        QTest::newRow("mouse") << KeycapRow{{{cap("Ctrl"), Keycap{"LClick", MouseGlyph::Left}}}}
                               << "0+64 70+38" << 108.0;
        // Chords 24 px apart; a count 8 px after its chord.
        QTest::newRow("history") << KeycapRow{{{cap("Ctrl"), cap("C")}, 1},
                                              {{cap("A")}, 3},
                                              {{cap("B")}, 1}}
                                 << "0+64 70+60 154+60 266+60 \u00D73:222+20" << 326.0;
    }
    void layout() {
        QFETCH(KeycapRow, row);
        QFETCH(QString, placed);
        QFETCH(double, width);
        const double capHeight = 60;
        const KeycapLayout layout = layOutKeycaps(row, capHeight, tenPerCharacter);
        QCOMPARE(rects(layout), placed);
        QCOMPARE(layout.size.width(), width);
        QCOMPARE(layout.size.height(), row.isEmpty() ? 0.0 : capHeight);
        for (const PlacedKeycap& cap : layout.caps) {
            QCOMPARE(cap.rect.top(), 0.0);
            QCOMPARE(cap.rect.height(), capHeight);
        }
    }

    // The legends' font measures: a wider legend, a wider cap.
    void widthsFollowTheMeasure() {
        const KeycapRow row{{{Keycap{"Alt"}, Keycap{"Umschalt"}}}};
        const KeycapLayout narrow = layOutKeycaps(row, 40, tenPerCharacter);
        const KeycapLayout wide =
            layOutKeycaps(row, 40, [](const QString& text) { return 20.0 * text.size(); });
        QCOMPARE(narrow.caps[1].rect.width(), 104.0);
        QCOMPARE(wide.caps[1].rect.width(), 184.0);
        QCOMPARE(wide.caps[0].rect.width(), 84.0);
        QCOMPARE(wide.caps[1].rect.x(), 90.0);
    }

    // --- the key shapes kept -------------------------------------------------------------

    // A shape is its border in the colour round a face of a fifth of its alpha.
    void frameIsBorderRoundAFaintFace() {
        KeycapFrames frames;
        const QColor color(190, 255, 255);
        const QImage& frame = frames.frame(QSizeF(64, 60), color, 1);
        QCOMPARE(frame.size(), QSize(64, 60));
        QCOMPARE(frame.pixelColor(0, 30), color);    // the border, left
        QCOMPARE(frame.pixelColor(63, 30), color);   // and right
        QCOMPARE(frame.pixelColor(32, 0), color);    // top
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0); // a rounded corner
        const QColor face = frame.pixelColor(32, 30);
        QCOMPARE(face.rgb(), color.rgb());
        QVERIFY(qAbs(face.alphaF() - kCapFillShare) < 0.01);
    }

    // Made once per size, colour and scale; a scale of 2 makes twice the pixels.
    void framesAreKeptBySizeColourAndScale() {
        KeycapFrames frames;
        const QColor cyan(190, 255, 255);
        const QImage first = frames.frame(QSizeF(60, 60), cyan, 1);
        QCOMPARE(frames.frame(QSizeF(60, 60), cyan, 1).constBits(), first.constBits());
        QCOMPARE(frames.size(), 1);
        frames.frame(QSizeF(96, 60), cyan, 1);
        frames.frame(QSizeF(60, 60), QColor(Qt::red), 1);
        const QImage& sharp = frames.frame(QSizeF(60, 60), cyan, 2);
        QCOMPARE(frames.size(), 4);
        QCOMPARE(sharp.size(), QSize(120, 120));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // A bounded number: the many sizes of a long session do not pile up.
        for (int width = 61; width < 200; ++width)
            frames.frame(QSizeF(width, 60), cyan, 1);
        QVERIFY(frames.size() <= 16);
    }
};

QTEST_GUILESS_MAIN(TestKeycaps)
#include "tst_keycaps.moc"
