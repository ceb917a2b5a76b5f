// The whiteboard's control table and its texts: the language mapping, the
// seven tables, key names, tool tips and the shortcut help built from the table.

#include "fakes/TranslationChecks.h"
#include "pages/overlay/whiteboard/BoardControls.h"
#include "pages/overlay/whiteboard/HelpContent.h"
#include "pages/overlay/whiteboard/WhiteBoardTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tovik;

namespace {


// Every text key the control table names.
QStringList tableTextKeys() {
    // Gathers the keys from all four parts of the table: tools, colours, widths and actions. A key
    // named twice is simply looked up twice.
    const BoardControls& c = boardControls();
    QStringList keys;
    for (const ToolDescriptor& t : c.tools) {
        keys << QLatin1String(t.textKey);
        // Null for a tool on which Shift has no effect, so it is tested before it becomes a
        // string.
        if (t.shiftKey)
            keys << QLatin1String(t.shiftKey);
    }
    for (const ColourDescriptor& colour : c.colours)
        keys << QLatin1String(colour.textKey);
    for (const WidthDescriptor& w : c.widths)
        keys << QLatin1String(w.textKey);
    for (const ActionDescriptor& a : c.actions)
        keys << QLatin1String(a.textKey);
    return keys;
}

} // namespace

// The tests check the control table and the language tables against each other: the keys one names
// must exist in the other, and the help has to follow the table's order. Most take their rows from
// a matching _data slot, often one row per language. They compare strings and data without opening
// a window.
class TestWhiteBoardTexts : public QObject {
    Q_OBJECT

private slots:
    void interfaceLanguage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("interface");
        QTest::newRow("zh-CN") << "zh-CN"
                               << "zh-CN";
        QTest::newRow("ja-JP") << "ja-JP"
                               << "ja-JP";
        QTest::newRow("ko-KR") << "ko-KR"
                               << "ko-KR";
        QTest::newRow("fr-FR") << "fr-FR"
                               << "fr-FR";
        QTest::newRow("de-DE") << "de-DE"
                               << "de-DE";
        QTest::newRow("es-ES") << "es-ES"
                               << "es-ES";
        // No table is called "en-US", so this shows the fallback at work and not a match.
        QTest::newRow("en-US") << "en-US"
                               << "en";
        // Another region of the same language does not count as a match: the page gets English,
        // not the zh-CN table.
        QTest::newRow("zh-TW") << "zh-TW"
                               << "en";
        QTest::newRow("empty") << ""
                               << "en";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("garbage") << "klingon"
                                 << "en";
        // Codes are matched as exact strings. A bare "fr", other letter case, an underscore or a
        // leading space all lead to English, as the rows below show.
        QTest::newRow("base only") << "fr"
                                   << "en";
        QTest::newRow("letter case") << "ZH-cn"
                                     << "en";
        QTest::newRow("underscore") << "de_DE"
                                    << "en";
        QTest::newRow("padded") << " ja-JP"
                                << "en";
    }
    void interfaceLanguage() {
        QFETCH(QString, page);
        QFETCH(QString, interface);
        // The free function and the constructor take the same page code and must agree, or the
        // texts could be in a language other than the one reported.
        QCOMPARE(whiteBoardLanguage(page), interface);
        QCOMPARE(WhiteBoardTexts(page).language(), interface);
    }

    void sevenTablesAreEmbedded() {
        const auto tables = WhiteBoardTexts::builtInTables();
        // Both calls have to return the same object, so the tables are shared and not loaded again
        // for each request.
        QCOMPARE(tables.get(), WhiteBoardTexts::builtInTables().get());
        // Order counts in this comparison. English comes first, and the per-language tests take
        // their rows from this list.
        QCOMPARE(whiteBoardLanguages(),
                 QStringList({"en", "zh-CN", "ja-JP", "ko-KR", "fr-FR", "de-DE", "es-ES"}));
        for (const QString& code : whiteBoardLanguages()) {
            QVERIFY2(QFile::exists(QStringLiteral(":/whiteboard/%1.json").arg(code)),
                     qPrintable(code));
            QVERIFY2(tables->contains(code), qPrintable(code));
        }
        // The loop proves that each listed language has a table; the size proves that there is no
        // table beyond those.
        QCOMPARE(tables->size(), 7);
    }

    void everyTableHasTheKeysOfEnglish_data() {
        QTest::addColumn<QString>("code");
        for (const QString& code : whiteBoardLanguages())
            QTest::newRow(code.toLatin1().constData()) << code;
    }
    void everyTableHasTheKeysOfEnglish() {
        QFETCH(QString, code);
        const auto tables = WhiteBoardTexts::builtInTables();
        // If value() returns a copy, the const reference keeps it alive to the end of the test. A
        // missing language gives an empty table, which the comparison of keys then reports.
        const TranslationTable& english = tables->value("en");
        const TranslationTable& table = tables->value(code);
        // Fails in both directions: on a key missing from the translation and on an extra one that
        // English does not have.
        QCOMPARE(sortedKeys(table), sortedKeys(english));
        // For each English entry the translation must have visible text and the same placeholders.
        // Equal wording is an error only for texts with a space in them, since a single word can
        // be the same in two languages; toolbar.withKey is exempt as well.
        for (auto it = english.constBegin(); it != english.constEnd(); ++it) {
            const QString text = table.value(it.key());
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(it.key()));
            // A placeholder lost or misspelt in a translation would leave a value out or show the
            // raw marker to the user.
            QVERIFY2(placeholders(text) == placeholders(it.value()), qPrintable(it.key()));
            // A translated table must not just repeat the English sentences.
            if (code != u"en" && it.value().contains(u' ') && it.key() != u"toolbar.withKey")
                QVERIFY2(text != it.value(), qPrintable(code + u' ' + it.key()));
        }
    }

    void everyTextTheTableNamesExists() {
        const TranslationTable english = WhiteBoardTexts::builtInTables()->value("en");
        // Checking English is enough here, because the test above holds the other tables to the
        // same set of keys.
        for (const QString& key : tableTextKeys())
            QVERIFY2(english.contains(key), qPrintable(key));
    }

    void controlTableHasTheToolsPaletteAndWidths() {
        const BoardControls& c = boardControls();
        QList<Tool> tools;
        for (const ToolDescriptor& t : c.tools)
            tools << t.tool;
        // The order is part of the contract, not just the set. A tool's position is its index in
        // key commands and fixes its digit: Pen at 0 has key 1, Text at 8 has key 9.
        QCOMPARE(tools,
                 QList<Tool>({Tool::Pen, Tool::Highlighter, Tool::Eraser, Tool::Line, Tool::Arrow,
                              Tool::Rectangle, Tool::Ellipse, Tool::Laser, Tool::Text}));
        // Drops everything up to the first dot of the key, leaving the colour's own name for the
        // comparison.
        QStringList colours;
        for (const ColourDescriptor& colour : c.colours)
            colours << QString::fromLatin1(colour.textKey).section(u'.', 1);
        QCOMPARE(colours, QStringList({"red", "black", "white", "yellow", "green", "blue", "orange",
                                       "purple"}));
        // The page tests look for exactly this red when no colour has been picked.
        QCOMPARE(c.colours[size_t(c.defaultColour)].rgb, QRgb(0xffff0000));
        QCOMPARE(c.tools[size_t(c.defaultTool)].tool, Tool::Pen);
        QCOMPARE(c.widths.size(), size_t(3));
        // Strictly rising, so that the index goes from thin to thick and no two widths are the
        // same.
        QVERIFY(c.widths[0].penPx < c.widths[1].penPx && c.widths[1].penPx < c.widths[2].penPx);
        for (const ColourDescriptor& colour : c.colours)
            QCOMPARE(qAlpha(colour.rgb), 255);
    }

    // Each row gives a key with its modifiers and the command expected. Tool is an index into the
    // control table, so the digit is always one higher: key 5 picks index 4. Where a column does
    // not apply it holds filler, -1 for the tool and 0 for the action.
    void keysToCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("action");
        const int none = int(KeyCommand::Kind::None);
        const int pick = int(KeyCommand::Kind::PickTool);
        const int act = int(KeyCommand::Kind::Action);
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("1") << int(Qt::Key_1) << 0 << pick << 0 << 0;
        QTest::newRow("5") << int(Qt::Key_5) << 0 << pick << 4 << 0;
        QTest::newRow("8") << int(Qt::Key_8) << 0 << pick << 7 << 0;
        QTest::newRow("9 text") << int(Qt::Key_9) << 0 << pick << 8 << 0;
        QTest::newRow("T text") << int(Qt::Key_T) << 0 << pick << 8 << 0;
        QTest::newRow("Shift+T text") << int(Qt::Key_T) << shift << pick << 8 << 0;
        // Shift is accepted with the tool's letter, but Ctrl or Alt makes it a different shortcut
        // that picks nothing.
        QTest::newRow("Ctrl+T") << int(Qt::Key_T) << ctrl << none << -1 << 0;
        QTest::newRow("Alt+T") << int(Qt::Key_T) << alt << none << -1 << 0;
        QTest::newRow("0") << int(Qt::Key_0) << 0 << none << -1 << 0;
        // The keypad modifier must be ignored, or digits from the number pad would not pick tools.
        QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << pick << 2 << 0;
        // On an AZERTY keyboard the digits of the top row need Shift, so a shifted digit picks the
        // same tool as a plain one.
        QTest::newRow("Shift+2 (AZERTY)") << int(Qt::Key_2) << shift << pick << 1 << 0;
        QTest::newRow("Ctrl+2") << int(Qt::Key_2) << ctrl << none << -1 << 0;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << act << -1 << int(BoardAction::Undo);
        // Shift turns undo into redo here, so the match has to look at the full set of modifiers
        // and not just at Ctrl.
        QTest::newRow("Ctrl+Shift+Z")
            << int(Qt::Key_Z) << (ctrl | shift) << act << -1 << int(BoardAction::Redo);
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << act << -1 << int(BoardAction::Redo);
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << none << -1 << 0;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << alt << act << -1 << int(BoardAction::Clear);
        QTest::newRow("Q") << int(Qt::Key_Q) << 0 << none << -1 << 0;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << none << -1 << 0;
        QTest::newRow("Shift+?") << int(Qt::Key_Question) << shift << act << -1
                                 << int(BoardAction::Help);
        QTest::newRow("?") << int(Qt::Key_Question) << 0 << act << -1 << int(BoardAction::Help);
        // Some layouts report the question mark as a shifted slash. Both forms open the help,
        // while a slash without Shift does nothing.
        QTest::newRow("Shift+/") << int(Qt::Key_Slash) << shift << act << -1
                                 << int(BoardAction::Help);
        QTest::newRow("/") << int(Qt::Key_Slash) << 0 << none << -1 << 0;
        QTest::newRow("Ctrl+?") << int(Qt::Key_Question) << ctrl << none << -1 << 0;
    }
    void keysToCommands() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, kind);
        QFETCH(int, tool);
        QFETCH(int, action);
        const KeyCommand command =
            commandForKey(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key)));
        QCOMPARE(int(command.kind), kind);
        // The index and the action are compared only for the kind they belong to, so filler values
        // in the other rows cannot cause a failure.
        if (command.kind == KeyCommand::Kind::PickTool)
            QCOMPARE(command.toolIndex, tool);
        if (command.kind == KeyCommand::Kind::Action)
            QCOMPARE(int(command.action), action);
    }

    void keyTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("en Ctrl+Shift+Z")
            << "en" << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Ctrl+Shift+Z";
        QTest::newRow("en Alt+Q") << "en" << (Qt::ALT | Qt::Key_Q) << "Alt+Q";
        QTest::newRow("en ?") << "en" << QKeyCombination(Qt::Key_Question) << "?";
        QTest::newRow("en digit") << "en" << QKeyCombination(Qt::Key_4) << "4";
        // Modifier names are translated as well, while their order stays Ctrl, Shift, key.
        QTest::newRow("de Ctrl+Shift+Z")
            << "de-DE" << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Strg+Umschalt+Z";
        QTest::newRow("fr Escape") << "fr-FR" << QKeyCombination(Qt::Key_Escape) << "Échap";
        QTest::newRow("es Enter") << "es-ES" << QKeyCombination(Qt::Key_Enter) << "Intro";
        QTest::newRow("zh Ctrl+Y") << "zh-CN" << (Qt::CTRL | Qt::Key_Y) << "Ctrl+Y";
    }
    void keyTexts() {
        QFETCH(QString, language);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, text);
        QCOMPARE(WhiteBoardTexts(language).keyText(key), text);
    }

    void acceleratorTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<QString>("text");
        QTest::newRow("en default") << "en" << "Alt+`" << "Alt+`";
        // Stored shortcuts are read whatever their letter case and order, then written in a fixed
        // order: "shift+ctrl+d" becomes Ctrl, Shift, D in German words.
        QTest::newRow("de modifiers") << "de-DE" << "shift+ctrl+d" << "Strg+Umschalt+D";
        QTest::newRow("fr function key") << "fr-FR" << "Shift+F5" << "Maj+F5";
        QTest::newRow("en Super") << "en" << "Super+Alt+A" << "Alt+Super+A";
        QTest::newRow("none stored") << "en" << "" << "";
        // A shortcut that cannot be parsed gives an empty text, the same as none stored, and not a
        // half-translated one.
        QTest::newRow("unreadable") << "en" << "Ctrl+Foo" << "";
    }
    void acceleratorTexts() {
        QFETCH(QString, language);
        QFETCH(QString, accelerator);
        QFETCH(QString, text);
        QCOMPARE(WhiteBoardTexts(language).acceleratorText(accelerator), text);
    }

    void textsFallBackToEnglishThenTheKey() {
        const WhiteBoardTexts german("de-DE");
        QCOMPARE(german.text("tools.highlighter"), QStringLiteral("Textmarker"));
        // A key found in no table comes back as it is. The help test below relies on this to spot
        // untranslated rows.
        QCOMPARE(german.text("no.such.key"), QStringLiteral("no.such.key"));
        // An unsupported language reads from the English table from the start.
        QCOMPARE(WhiteBoardTexts("zh-TW").text("tools.pen"), QStringLiteral("Pen"));
        // The pattern itself belongs to the language: Chinese uses its own full-width brackets
        // around the key, with the values filled in by name.
        QCOMPARE(WhiteBoardTexts("zh-CN").text("toolbar.withKey", {{"name", "画笔"}, {"key", "1"}}),
                 QStringLiteral("画笔（1）"));
    }

    void helpListsEveryToolActionAndShiftEffect_data() {
        QTest::addColumn<QString>("language");
        for (const QString& code : whiteBoardLanguages())
            QTest::newRow(code.toLatin1().constData()) << code;
    }
    void helpListsEveryToolActionAndShiftEffect() {
        QFETCH(QString, language);
        const WhiteBoardTexts texts(language);
        // Without the two optional shortcuts, for zoom and break timer, the last section has just
        // its five fixed rows.
        const QList<HelpSection> sections = helpSections(texts, QStringLiteral("Alt+`"));
        QCOMPARE(sections.size(), 4);
        const BoardControls& c = boardControls();

        QCOMPARE(sections[0].title, texts.text("help.tools"));
        QCOMPARE(sections[0].rows.size(), qsizetype(c.tools.size()));
        for (size_t i = 0; i < c.tools.size(); ++i) {
            // The digit follows from the position in the table, counted from 1. Text is the one
            // tool with a second key, T, listed after its 9.
            QStringList keys{QString::number(i + 1)};
            if (c.tools[i].tool == Tool::Text)
                keys << QStringLiteral("T");
            const HelpRow expected{texts.text(c.tools[i].textKey), keys};
            QCOMPARE(sections[0].rows[qsizetype(i)], expected);
        }

        QCOMPARE(sections[1].rows.size(), qsizetype(c.actions.size()));
        // Rows follow the order of the action table: undo, redo, clear, help. Redo is the one with
        // two shortcuts, and both must be listed, Ctrl+Shift+Z first.
        QCOMPARE(sections[1].rows[0].keys, QStringList{texts.keyText(Qt::CTRL | Qt::Key_Z)});
        QCOMPARE(sections[1].rows[1].keys,
                 QStringList({texts.keyText(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                              texts.keyText(Qt::CTRL | Qt::Key_Y)}));
        QCOMPARE(sections[1].rows[2].keys, QStringList{texts.keyText(Qt::ALT | Qt::Key_Q)});
        QCOMPARE(sections[1].rows[3].keys, QStringList{"?"});

        // Line and arrow share one row; rectangle and ellipse each have one.
        QCOMPARE(sections[2].rows.size(), 3);
        QCOMPARE(sections[2].rows[0].description, texts.text("hints.snapAngle"));
        QCOMPARE(sections[2].rows[1].description, texts.text("hints.square"));
        QCOMPARE(sections[2].rows[2].description, texts.text("hints.circle"));
        for (const HelpRow& row : sections[2].rows)
            QCOMPARE(row.keys, QStringList{texts.modifierText(Qt::ShiftModifier)});

        // The board and picture keys, each in the language's own words.
        QCOMPARE(sections[3].title, texts.text("help.sheet"));
        // The complete expected section, in order. The first row joins the shortcut handed to
        // helpSections, Alt and the backquote, with the fixed Escape key, both as the language
        // writes them.
        const QList<HelpRow> sheet{
            {texts.text("sheet.leave"), {texts.keyText(Qt::ALT | Qt::Key_QuoteLeft),
                                         texts.keyText(Qt::Key_Escape)}},
            {texts.text("sheet.whiteBackground"), {"W"}},
            {texts.text("sheet.blackBackground"), {"K"}},
            {texts.text("sheet.savePicture"), {texts.keyText(Qt::CTRL | Qt::Key_S)}},
            {texts.text("sheet.copyPicture"), {texts.keyText(Qt::CTRL | Qt::Key_C)}},
        };
        QCOMPARE(sections[3].rows, sheet);
        // English is skipped because it would be compared with itself. In the other languages a
        // text equal to the English one means it was never translated.
        if (language != kWhiteBoardFallbackLanguage) {
            const WhiteBoardTexts english;
            for (const char* key : {"help.sheet", "sheet.leave", "sheet.savePicture", "picture.saved",
                                    "picture.copied", "picture.saveFailed", "picture.copyFailed",
                                    "keyboard.notTaken"})
                QVERIFY2(texts.text(key) != english.text(key), key);
        }
        for (const HelpSection& section : sections) {
            // A raw key such as "no.such.key" has dots but no spaces. A description with a dot and
            // no space is therefore taken for a key whose text was not found.
            for (const HelpRow& row : section.rows)
                QVERIFY2(!row.description.contains(u'.') || row.description.contains(u' '),
                         qPrintable(row.description)); // no key name left untranslated
        }

        // With the zoom's shortcut, its row follows the way out, in the same words.
        const QList<HelpSection> withZoom =
            helpSections(texts, QStringLiteral("Alt+`"), QStringLiteral("Ctrl+Alt+Z"));
        QList<HelpRow> zoomed = sheet;
        // Index 1 puts the zoom row straight after the way out and moves the other four down by
        // one, their order unchanged.
        zoomed.insert(1, {texts.text("sheet.zoom"),
                          {texts.keyText(Qt::CTRL | Qt::ALT | Qt::Key_Z)}});
        QCOMPARE(withZoom[3].rows, zoomed);
        if (language != kWhiteBoardFallbackLanguage)
            QVERIFY(texts.text("sheet.zoom") != WhiteBoardTexts().text("sheet.zoom"));
    }

    // The break timer's shortcut ends the sheet's keys once one is stored,
    // in the language's own words; none stored, no row.
    void helpListsTheTimerShortcutWhenStored_data() { helpListsEveryToolActionAndShiftEffect_data(); }
    // Compares the last section with and without a stored timer shortcut. It uses the rows of the
    // test above, so it also runs once per language.
    void helpListsTheTimerShortcutWhenStored() {
        QFETCH(QString, language);
        const WhiteBoardTexts texts(language);
        const QList<HelpRow> without = helpSections(texts, QStringLiteral("Alt+`"))[3].rows;
        // The empty third argument means no zoom shortcut, so the timer's row is the only
        // difference between the two lists.
        const QList<HelpRow> with =
            helpSections(texts, QStringLiteral("Alt+`"), QString(), QStringLiteral("Ctrl+Alt+T"))[3].rows;
        QCOMPARE(with.size(), without.size() + 1);
        // The earlier rows must be the same and in the same order: the timer's row is added at the
        // end and not sorted in.
        QCOMPARE(with.mid(0, without.size()), without);
        const HelpRow expected{texts.text("sheet.breakTimer"),
                               {texts.keyText(Qt::CTRL | Qt::ALT | Qt::Key_T)}};
        QCOMPARE(with.last(), expected);
        if (language != kWhiteBoardFallbackLanguage)
            QVERIFY(texts.text("sheet.breakTimer") != WhiteBoardTexts().text("sheet.breakTimer"));
    }
};

// Texts, key names and tables need no widgets or screen, so this main creates a plain
// QCoreApplication. The moc include below it serves the Q_OBJECT class defined in this source
// file.
QTEST_GUILESS_MAIN(TestWhiteBoardTexts)
#include "tst_whiteboard_texts.moc"
