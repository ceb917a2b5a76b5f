// The eight built-in translation tables, and how a catalogue picks, falls back
// and fills in its texts.

#include "fakes/TranslationChecks.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/Locale.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {


// Gives the table of one language by reference. Both statics keep what the reference points to
// alive after the return. An unknown code gives an empty table, so a test with a wrong code fails
// on its comparison and does not crash.
const TranslationTable& builtIn(const QString& code) {
    static const auto tables = Catalogue::builtInTables();
    static const TranslationTable missing;
    const auto table = tables->constFind(code);
    return table == tables->constEnd() ? missing : *table;
}

// Every built-in language but zh-CN, which is the reference for the rest. The list is kept by
// hand: a language added to kLanguages is checked against the reference only once it is here too.
const QStringList kOtherLanguages{"zh-TW", "en-US", "ja-JP", "ko-KR", "fr-FR", "de-DE", "es-ES"};

} // namespace

// The first tests check the contents of the built-in tables. The later ones check Catalogue,
// partly with small tables of their own whose gaps are known, and then the two functions it rests
// on: filling placeholders and parsing a table.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void tablesAreEmbeddedAndLoadedOnce() {
        const auto tables = Catalogue::builtInTables();
        QVERIFY(QFile::exists(":/catalogue/zh-CN.json"));
        // The same address twice means that the second call did not load the tables again.
        QCOMPARE(tables.get(), Catalogue::builtInTables().get());
        // Equal size, together with the check that each language is contained, means that there is
        // no table beyond those of kLanguages.
        QCOMPARE(tables->size(), qsizetype(kLanguages.size()));
        for (const Language& language : kLanguages)
            QVERIFY(tables->contains(language.code.toString()));
        // Pins the number of texts. A key added to or removed from zh-CN needs a new number here,
        // and everyTableMatchesTheDefault then asks the other seven tables for the same change.
        QCOMPARE(tables->value("zh-CN").size(), 172);
    }

    void everyTableMatchesTheDefault_data() {
        QTest::addColumn<QString>("code");
        for (const QString& code : kOtherLanguages)
            QTest::newRow(code.toLatin1().constData()) << code;
    }
    // Compares one table with zh-CN: the same keys, a text for each, and the same placeholders in
    // it.
    void everyTableMatchesTheDefault() {
        QFETCH(QString, code);
        const TranslationTable& reference = builtIn("zh-CN");
        const TranslationTable& table = builtIn(code);
        // Comparing the full lists finds a key too many as well as one that is missing. Sorting
        // makes the order inside the tables irrelevant.
        QCOMPARE(sortedKeys(table), sortedKeys(reference));
        for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
            const QString& text = table.value(it.key());
            // Trimmed first, so a text of spaces alone counts as empty. The key is the failure
            // message, since the row names only the language.
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(it.key()));
            // A translation that drops or misspells a placeholder would lose its value on screen.
            // For mouse.messages.typeChanged, for instance, both zh-CN and en-US must yield
            // "type".
            QVERIFY2(placeholders(text) == placeholders(it.value()), qPrintable(it.key()));
        }
    }

    // Collects the placeholder names of zh-CN alone. That is enough for all languages, because
    // every other table must have the same placeholders per key.
    void placeholdersInUse() {
        QStringList all;
        for (const QString& text : builtIn("zh-CN"))
            all << placeholders(text);
        // The same name occurs in several texts, such as "error". Without duplicates and sorted,
        // the list does not depend on the order in which the table is walked.
        all.removeDuplicates();
        all.sort();
        // A new placeholder name fails here until it is added to the list, which is a reminder
        // that the code calling translate() has to supply its value.
        QCOMPARE(all, QStringList({"error", "reason", "shortcut", "type", "version"}));
    }

    void fixedTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Unlike newRow(), addRow() formats the row's name, here as "en-US tabs.mouse", so the
        // same key can appear for several languages under different names.
        const auto row = [](const char* code, const char* key, const char* text) {
            QTest::addRow("%s %s", code, key) << QString(code) << QString(key) << QString(text);
        };
        row("en-US", "tabs.mouse", "Mouse");
        row("en-US", "mouse.effects.circleStroke", "Circle Stroke");
        row("en-US", "mouse.messages.typeChanged", "Click effect changed to {{type}}");
        row("en-US", "keyboard.fgColor", "FG Color");
        row("en-US", "drawing.messages.saveFailed", "Failed to save settings: {{error}}");
        row("en-US", "general.messages.grantInputMonitoringPermission",
            "Please grant input monitoring permission in System Settings");
        row("en-US", "about.version", "Version {{version}}");
        row("en-US", "tray.quit", "Quit");
        row("en-US", "tray.spotlightOn", "Turn spotlight on");
        row("en-US", "mouse.pointerHighlights.halo", "Halo");
        row("en-US", "mouse.messages.spotlightShortcutFailed",
            "Failed to set the shortcut: {{error}}");
        row("en-US", "keys.kpDelete", "NumPad .");
        row("en-US", "keys.middleClick", "MClick");
        row("zh-CN", "tabs.general", "通用");
        row("zh-CN", "mouse.speed", "速率");
        row("zh-CN", "mouse.messages.typeChanged", "点击特效已切换为 {{type}}");
        row("zh-CN", "keyboard.offsetX", "X 偏移");
        row("zh-CN", "drawing.messages.saveFailed", "保存设置失败: {{error}}");
        row("zh-CN", "general.messages.grantAccessibilityPermission",
            "请在弹出的系统设置中授予辅助功能权限");
        row("zh-CN", "tray.restart", "重启应用");
        row("zh-CN", "mouse.pointerHighlights.spotlight", "聚光灯");
        row("zh-CN", "keys.kpMultiply", "小键盘*");
        row("zh-CN", "keys.rightClick", "鼠标右键");
        // Seven languages add "/ Language" to their own word, so the setting can still be found by
        // someone who cannot read the current language. For en-US the word stands alone.
        row("zh-CN", "general.language", "语言 / Language");
        row("en-US", "general.language", "Language");
        row("zh-TW", "general.language", "語言 / Language");
        row("ja-JP", "general.language", "言語 / Language");
        row("ko-KR", "general.language", "언어 / Language");
        row("fr-FR", "general.language", "Langue / Language");
        row("de-DE", "general.language", "Sprache / Language");
        row("es-ES", "general.language", "Idioma / Language");
    }
    void fixedTexts() {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // An unknown key gives an empty text, so a misspelled key in a row fails as well.
        QCOMPARE(builtIn(code).value(key), text);
    }

    // Six languages share the English labels and differ only in the word for scrolling; zh-TW has
    // labels of its own. Each row holds 22 labels: ten digits, five other number pad keys, three
    // clicks and four scroll directions.
    void keyLabels_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("labels");
        QStringList english;
        QStringList traditional;
        for (int digit = 0; digit <= 9; ++digit) {
            english << QStringLiteral("NumPad %1").arg(digit);
            traditional << QStringLiteral("小鍵盤%1").arg(digit);
        }
        english << "NumPad ." << "NumPad /" << "NumPad *" << "NumPad -" << "NumPad +" << "LClick"
                << "MClick" << "RClick";
        traditional << "小鍵盤." << "小鍵盤/" << "小鍵盤*" << "小鍵盤-" << "小鍵盤+" << "鼠標左鍵"
                    << "鼠標中鍵" << "鼠標右鍵";
        // The wheel: a word per language and an arrow per direction.
        const auto scroll = [](const QString& word) {
            // The arrows run up, down, left, right, which must stay the order of the scroll keys
            // in keyLabels(). "Scroll" becomes "Scroll ↑" first and "Scroll →" last.
            QStringList labels;
            for (const char* arrow : {"\u2191", "\u2193", "\u2190", "\u2192"})
                labels << word + " " + QString::fromUtf8(arrow);
            return labels;
        };
        const std::pair<const char*, const char*> words[] = {
            {"en-US", "Scroll"},     {"ja-JP", "スクロール"}, {"ko-KR", "스크롤"},
            {"fr-FR", "Défilement"}, {"de-DE", "Scrollen"},   {"es-ES", "Desplazar"}};
        // The plus makes a new list each time, so the shared English labels stay unchanged for the
        // next language.
        for (const auto& [code, word] : words)
            QTest::newRow(code) << QString(code) << english + scroll(QString::fromUtf8(word));
        QTest::newRow("zh-TW") << "zh-TW" << traditional + scroll(QString::fromUtf8("滾動"));
    }
    // Builds the keys in the same order as the labels of the rows. The lists are compared by
    // position, so a key added to one needs its label at the same place in the other.
    void keyLabels() {
        QFETCH(QString, code);
        QFETCH(QStringList, labels);
        QStringList keys;
        for (int digit = 0; digit <= 9; ++digit)
            keys << QStringLiteral("keys.kp%1").arg(digit);
        keys << "keys.kpDelete" << "keys.kpDivide" << "keys.kpMultiply" << "keys.kpMinus"
             << "keys.kpPlus" << "keys.leftClick" << "keys.middleClick" << "keys.rightClick"
             << "keys.scrollUp" << "keys.scrollDown" << "keys.scrollLeft" << "keys.scrollRight";
        QStringList actual;
        for (const QString& key : keys)
            actual << builtIn(code).value(key);
        // One comparison of whole lists; on a failure Qt Test reports the first index that
        // differs.
        QCOMPARE(actual, labels);
        // The whole section, no more keys than these.
        QCOMPARE(sortedKeys(builtIn(code)).filter(QRegularExpression("^keys\\.")).size(),
                 keys.size());
    }

    void translatesInTheCurrentLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<TranslationValues>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("default language") << "" << "tabs.mouse" << TranslationValues() << "鼠标";
        QTest::newRow("en-US version")
            << "en-US" << "tray.version" << TranslationValues{{"version", "0.9.6"}}
            << "Version 0.9.6";
        QTest::newRow("zh-CN version") << "zh-CN" << "about.version"
                                       << TranslationValues{{"version", "1.2.3"}} << "版本 1.2.3";
        // Values go in without escaping. A caller that shows the result as rich text has to escape
        // the value itself.
        QTest::newRow("markup inserted as is")
            << "en-US" << "drawing.messages.saveFailed"
            << TranslationValues{{"error", "<b>disk & \"full\"</b>"}}
            << "Failed to save settings: <b>disk & \"full\"</b>";
        // A placeholder without a value stays visible as written, and a value that no placeholder
        // asks for, here "type", is ignored.
        QTest::newRow("missing value left")
            << "en-US" << "drawing.messages.shortcutUpdated"
            << TranslationValues{{"type", "Ripple"}} << "Shortcut set to {{shortcut}}";
        QTest::newRow("no values") << "en-US" << "mouse.messages.typeChanged"
                                   << TranslationValues() << "Click effect changed to {{type}}";
        QTest::newRow("de-DE label") << "de-DE" << "keys.leftClick" << TranslationValues()
                                     << "LClick";
        QTest::newRow("zh-TW label") << "zh-TW" << "keys.kp7" << TranslationValues() << "小鍵盤7";
        // A code without a table reads zh-CN, hence the Chinese text for "pt-BR".
        QTest::newRow("unknown language")
            << "pt-BR" << "tray.quit" << TranslationValues() << "退出";
        // Codes are compared exactly: "en-us" is not "en-US" and falls back like any unknown code.
        QTest::newRow("lower-case code")
            << "en-us" << "tray.quit" << TranslationValues() << "退出";
        QTest::newRow("unknown key") << "en-US" << "tray.nothing" << TranslationValues()
                                     << "tray.nothing";
        // Tables are flat, with dotted keys for single texts. "tray" is only the front part of
        // such keys, so it is returned as an unknown key would be.
        QTest::newRow("section is no key") << "en-US" << "tray" << TranslationValues() << "tray";
    }
    void translatesInTheCurrentLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(TranslationValues, values);
        QFETCH(QString, text);
        Catalogue catalogue;
        // The empty language marks the row that tests a fresh catalogue, on which setLanguage()
        // was never called.
        if (!language.isEmpty())
            catalogue.setLanguage(language);
        QCOMPARE(catalogue.translate(key, values), text);
    }

    // Follows the search through its three steps: the table of the current language, then zh-CN,
    // then the key itself. "a" is in both tables, "b" only in zh-CN and "c" in neither.
    void fallsBackToTheDefaultThenTheKey() {
        auto tables = std::make_shared<TranslationTables>();
        tables->insert("zh-CN", {{"a", "甲"}, {"b", "乙 {{n}}"}});
        tables->insert("de-DE", {{"a", "A"}});
        Catalogue catalogue(tables);

        QCOMPARE(catalogue.translate("a"), QString("甲"));
        catalogue.setLanguage("de-DE");
        QCOMPARE(catalogue.translate("a"), QString("A"));
        // A text from the fallback table has its placeholders filled too: "乙 {{n}}" with n = 7
        // becomes "乙 7".
        QCOMPARE(catalogue.translate("b", {{"n", "7"}}), QString("乙 7"));
        QCOMPARE(catalogue.translate("c", {{"n", "7"}}), QString("c"));
        // A language of the eight without a table here reads the default too.
        catalogue.setLanguage("en-US");
        QCOMPARE(catalogue.translate("a"), QString("甲"));
    }

    // Without a zh-CN table the last step is the key, even in the default language. This must hold
    // without a crash, and a table for another language still works once it is chosen.
    void withoutADefaultTableKeysShowThemselves() {
        auto tables = std::make_shared<TranslationTables>();
        tables->insert("fr-FR", {{"a", "Un"}});
        Catalogue catalogue(tables);
        QCOMPARE(catalogue.translate("a"), QString("a"));
        catalogue.setLanguage("fr-FR");
        QCOMPARE(catalogue.translate("a"), QString("Un"));
    }

    void setLanguageAnnouncesChanges() {
        Catalogue catalogue;
        QCOMPARE(catalogue.language(), QString("zh-CN"));
        // The spy starts before the first change and counts on through the test, so the sizes
        // checked below are running totals.
        QSignalSpy changed(&catalogue, &Catalogue::languageChanged);

        catalogue.setLanguage("ja-JP");
        QCOMPARE(catalogue.language(), QString("ja-JP"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("ja-JP"));

        // Setting the current language again is no change, and the count stays at 1.
        catalogue.setLanguage("ja-JP");
        QCOMPARE(changed.size(), 1);

        // An unknown code is not refused: it is stored and announced like any other, and only the
        // texts fall back to zh-CN.
        catalogue.setLanguage("xx-YY");
        QCOMPARE(catalogue.language(), QString("xx-YY"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(catalogue.translate("tabs.about"), QString("关于"));
    }

    // The built-in tables are loaded once for all catalogues, yet the language belongs to each
    // object, so changing one must leave the other alone.
    void cataloguesKeepTheirOwnLanguage() {
        Catalogue settings;
        Catalogue board;
        settings.setLanguage("ko-KR");
        QCOMPARE(board.language(), QString("zh-CN"));
        QCOMPARE(settings.translate("tray.quit"), QString("종료"));
        QCOMPARE(board.translate("tray.quit"), QString("退出"));
    }

    void fillsPlaceholders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TranslationValues>("values");
        QTest::addColumn<QString>("filled");
        const TranslationValues v{{"type", "T"}, {"error", "E"}};
        QTest::newRow("one") << "x {{type}} y" << v << "x T y";
        QTest::newRow("two") << "{{type}}/{{error}}" << v << "T/E";
        QTest::newRow("repeated") << "{{type}}{{type}}" << v << "TT";
        QTest::newRow("unknown name") << "{{version}} {{type}}" << v << "{{version}} T";
        // A name is neither trimmed nor matched regardless of case, so neither of these finds
        // "type".
        QTest::newRow("names are exact") << "{{ type }} {{Type}}" << v << "{{ type }} {{Type}}";
        // Only the inner two braces on each side belong to the placeholder; the third on each side
        // remains around the value.
        QTest::newRow("extra braces") << "{{{type}}}" << v << "{T}";
        // The closing braces pair with the nearest opening before them. The earlier "{{a " stays
        // as plain text and does not swallow the placeholder.
        QTest::newRow("nearest opening") << "{{a {{type}}" << v << "{{a T";
        QTest::newRow("unclosed") << "{{type" << v << "{{type";
        QTest::newRow("single braces") << "{type}" << v << "{type}";
        // The empty name is looked up like any other, so a value stored under it is used.
        QTest::newRow("empty name") << "{{}}" << TranslationValues{{"", "X"}} << "X";
        // A value is inserted and not searched again: the {{error}} that came from "type" stays,
        // while the one in the text itself becomes E.
        QTest::newRow("value not rescanned")
            << "{{type}} {{error}}" << TranslationValues{{"type", "{{error}}"}, {"error", "E"}}
            << "{{error}} E";
        QTest::newRow("no values") << "{{type}}" << TranslationValues() << "{{type}}";
        QTest::newRow("no placeholders") << "plain" << v << "plain";
    }
    void fillsPlaceholders() {
        QFETCH(QString, text);
        QFETCH(TranslationValues, values);
        QFETCH(QString, filled);
        QCOMPARE(fillPlaceholders(text, values), filled);
    }

    // Nested objects become one flat table, their names joined by dots to any depth: "c" inside
    // "b" inside "a" is "a.b.c". A text at the top keeps its plain name.
    void parsesNestedSections() {
        const auto table = parseTranslationTable(
            R"({"tabs": {"mouse": "M"}, "a": {"b": {"c": "deep"}}, "top": "T"})");
        QVERIFY(table.isOk());
        QCOMPARE(table.value(),
                 TranslationTable({{"tabs.mouse", "M"}, {"a.b.c", "deep"}, {"top", "T"}}));
    }

    // One bad leaf fails the whole table, even next to good ones as in the last row. The error
    // gives the full dotted path, "a.b" and not just "b", so the place can be found in a large
    // file. Null is not taken for an empty text.
    void rejectsBrokenTables_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("not json") << QByteArray("{\"a\": ") << "not a JSON document";
        QTest::newRow("array") << QByteArray("[\"a\"]") << "not a JSON object";
        QTest::newRow("number leaf") << QByteArray(R"({"a": {"b": 1}})") << "a.b is not a text";
        QTest::newRow("array leaf") << QByteArray(R"({"a": ["x"]})") << "a is not a text";
        QTest::newRow("null leaf") << QByteArray(R"({"a": "x", "b": null})") << "b is not a text";
    }
    void rejectsBrokenTables() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const auto table = parseTranslationTable(json);
        QVERIFY(!table.isOk());
        // The wording is compared exactly, so a changed message has to be changed in the rows too.
        QCOMPARE(table.error(), error);
    }
};

// A catalogue and its tables need no window, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
