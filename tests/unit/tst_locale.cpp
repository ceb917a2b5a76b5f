// Choosing a language from a system locale, and reading the locale from a
// POSIX environment.

#include "pages/shared/Locale.h"
#include "platform/SystemLocale.h"

#include <QTest>

#include <map>
#include <string>

using namespace tovik;

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void languageList() {
        QStringList codes;
        QStringList names;
        for (const Language& language : kLanguages) {
            codes << language.code.toString();
            names << language.displayName.toString();
        }
        QCOMPARE(codes, QStringList({"zh-CN", "zh-TW", "en-US", "ja-JP", "ko-KR", "fr-FR", "de-DE",
                                     "es-ES"}));
        QCOMPARE(names, QStringList({"简体中文", "繁體中文", "English", "日本語", "한국어",
                                     "Français", "Deutsch", "Español"}));
        QCOMPARE(kDefaultLanguage.toString(), QString("zh-CN"));
    }

    void languageCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("known");
        for (const Language& language : kLanguages)
            QTest::newRow(language.code.toLatin1().constData()) << language.code.toString() << true;
        QTest::newRow("lower case") << "en-us" << false;
        QTest::newRow("underscore") << "en_US" << false;
        QTest::newRow("base only") << "en" << false;
        QTest::newRow("empty") << "" << false;
    }
    void languageCodes() {
        QFETCH(QString, code);
        QFETCH(bool, known);
        QCOMPARE(isLanguageCode(code), known);
    }

    void mapping_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("zh_CN") << "zh_CN" << "zh-CN";
        QTest::newRow("zh-TW") << "zh-TW" << "zh-TW";
        QTest::newRow("zh_TW") << "zh_TW" << "zh-TW";
        QTest::newRow("zh-HK") << "zh-HK" << "zh-TW";
        QTest::newRow("zh_HK") << "zh_HK" << "zh-TW";
        QTest::newRow("zh-Hant") << "zh-Hant" << "zh-TW";
        QTest::newRow("zh-Hant-TW") << "zh-Hant-TW" << "zh-CN";
        QTest::newRow("zh_Hant_TW") << "zh_Hant_TW" << "zh-CN";
        QTest::newRow("zh-hk lower") << "zh-hk" << "zh-CN";
        QTest::newRow("zh-HANT upper") << "zh-HANT" << "zh-CN";
        QTest::newRow("zh-Hans-CN") << "zh-Hans-CN" << "zh-CN";
        QTest::newRow("zh-SG") << "zh-SG" << "zh-CN";
        QTest::newRow("ZH-tw") << "ZH-tw" << "zh-CN";
        QTest::newRow("en-GB") << "en-GB" << "en-US";
        QTest::newRow("EN-gb") << "EN-gb" << "en-US";
        QTest::newRow("en") << "en" << "en-US";
        QTest::newRow("en_US") << "en_US" << "en-US";
        QTest::newRow("ja_JP") << "ja_JP" << "ja-JP";
        QTest::newRow("ko") << "ko" << "ko-KR";
        QTest::newRow("fr_CA") << "fr_CA" << "fr-FR";
        QTest::newRow("de-AT") << "de-AT" << "de-DE";
        QTest::newRow("de_CH_x") << "de_CH_x" << "de-DE";
        QTest::newRow("es_MX") << "es_MX" << "es-ES";
        QTest::newRow("ES") << "ES" << "es-ES";
        QTest::newRow("pt-BR") << "pt-BR" << "zh-CN";
        QTest::newRow("english") << "english" << "zh-CN";
        QTest::newRow("underscore first") << "_en" << "zh-CN";
        QTest::newRow("empty") << "" << "zh-CN";
    }
    void mapping() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(mapSystemLocale(locale), language);
    }

    void environment_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("locale");
        QTest::newRow("LANG only") << "" << "" << "en_GB.UTF-8" << true << "en_GB";
        QTest::newRow("LC_ALL over LANG")
            << "fr_FR.UTF-8" << "" << "de_DE.UTF-8" << true << "fr_FR";
        QTest::newRow("LC_ALL over LC_MESSAGES") << "ja_JP" << "ko_KR" << "" << true << "ja_JP";
        QTest::newRow("LC_MESSAGES over LANG") << "" << "ko_KR.UTF-8" << "de_DE" << true << "ko_KR";
        QTest::newRow("encoding dropped") << "" << "" << "de_DE.UTF-8" << true << "de_DE";
        QTest::newRow("modifier dropped") << "" << "" << "sr_RS@latin" << true << "sr_RS";
        QTest::newRow("both dropped") << "" << "" << "ca_ES.UTF-8@valencia" << true << "ca_ES";
        QTest::newRow("base only") << "" << "" << "es" << true << "es";
        QTest::newRow("C") << "" << "" << "C" << false << "";
        QTest::newRow("C.UTF-8") << "" << "" << "C.UTF-8" << false << "";
        QTest::newRow("POSIX") << "" << "" << "POSIX" << false << "";
        QTest::newRow("C in LC_ALL hides LANG") << "C" << "" << "de_DE.UTF-8" << false << "";
        QTest::newRow("codeset only") << "" << "" << ".UTF-8" << false << "";
        QTest::newRow("nothing set") << "" << "" << "" << false << "";
    }
    void environment() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(bool, found);
        QFETCH(QString, locale);
        const std::map<std::string, QByteArray> variables{{"LC_ALL", lcAll.toUtf8()},
                                                          {"LC_MESSAGES", lcMessages.toUtf8()},
                                                          {"LANG", lang.toUtf8()}};
        QStringList asked;
        const auto answer = localeFromEnvironment([&](const char* name) {
            asked << QString::fromLatin1(name);
            const auto it = variables.find(name);
            return it == variables.end() ? QByteArray() : it->second;
        });
        QCOMPARE(answer.has_value(), found);
        if (found)
            QCOMPARE(*answer, locale);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), QString("LC_ALL"));
    }

    // The Linux query reads the real process environment.
    void systemLocaleFromProcessEnvironment() {
#ifdef Q_OS_MACOS
        QSKIP("macOS asks the system's preferred languages, not the environment");
#endif
        const QByteArray savedAll = qgetenv("LC_ALL");
        const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
        qputenv("LC_ALL", "fr_CA.UTF-8");
        const auto answer = native::systemLocale();
        qputenv("LC_ALL", "POSIX");
        const auto posix = native::systemLocale();
        if (hadAll)
            qputenv("LC_ALL", savedAll);
        else
            qunsetenv("LC_ALL");

        QVERIFY(answer.has_value());
        QCOMPARE(*answer, QString("fr_CA"));
        QCOMPARE(mapSystemLocale(*answer), QString("fr-FR"));
        QVERIFY(!posix.has_value());
    }
};

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
