// The settings record: its defaults, the merge of a stored record over them,
// the ranges of its numbers, the form the file keeps and the typed readers.

#include "pages/shared/Settings.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tovik;

namespace {

Json parse(const QString& text) { return Json::parse(text.toStdString()); }

// The keys of an object, in order.
QStringList keys(const Json& object) {
    QStringList names;
    for (auto it = object.begin(); it != object.end(); ++it)
        names << QString::fromStdString(it.key());
    return names;
}

// The password managers and secret prompts excluded by default.
#define DEFAULT_EXCLUDED_APPS                                                                      \
    R"(["keepassxc", "1password", "bitwarden", "enpass", "pinentry", "pinentry-gtk-2", "pinentry-qt", "gcr-prompter", "polkit-gnome-authentication-agent-1", "polkit-kde-authentication-agent-1", "polkit-mate-authentication-agent-1", "lxpolkit", "ssh-askpass", "SshAskpass", "gnome-ssh-askpass", "ksshaskpass", "seahorse-ssh-askpass"])"

const char* kDefaults = R"json({
  "theme": "auto", "autoStart": false, "minimizeToTray": true,
  "mouse": {"enableClickEffect": true, "clickEffectType": "ripple", "scale": 1, "speed": 1,
            "pointerHighlight": "off", "highlightColor": "rgba(255,220,0,0.45)",
            "highlightRadius": 28, "spotlightShortcut": ""},
  "keyboard": {"enableKeyboardEcho": true, "enableClickEcho": true, "preview": false,
               "scale": 1, "fgColor": "rgba(190,255,255,1.0)", "bgColor": "rgba(0,0,0,0.5)",
               "offsetX": 0, "offsetY": 0, "echoStyle": "held", "historySeconds": 2.5,
               "labelStyle": "names", "onlyShortcuts": false, "enableWheelEcho": false, "pauseEchoShortcut": "",
                                "excludedApps": )json" DEFAULT_EXCLUDED_APPS R"json(,
                                "echoMonitors": "all", "echoPosition": "bottom"},
  "drawing": {"toggleShortcut": "Alt+`", "zoomShortcut": "Ctrl+Alt+Z", "zoomFactor": 2, "timerShortcut": "", "timerMinutes": 10}
})json";

} // namespace

class TestSettingsModel : public QObject {
    Q_OBJECT

private slots:
    void defaultsInFileOrder() {
        const Json& defaults = defaultSettings();
        QCOMPARE(defaults.dump(), parse(kDefaults).dump());
        // Json equality ignores order; the file does not.
        QCOMPARE(keys(defaults), QStringList({"theme", "autoStart", "minimizeToTray", "mouse",
                                              "keyboard", "drawing"}));
        QCOMPARE(keys(defaults["mouse"]),
                 QStringList({"enableClickEffect", "clickEffectType", "scale", "speed",
                              "pointerHighlight", "highlightColor", "highlightRadius",
                              "spotlightShortcut"}));
        QCOMPARE(keys(defaults["keyboard"]),
                 QStringList({"enableKeyboardEcho", "enableClickEcho", "preview", "scale",
                              "fgColor", "bgColor", "offsetX", "offsetY", "echoStyle",
                              "historySeconds", "labelStyle", "onlyShortcuts",
                              "enableWheelEcho", "pauseEchoShortcut", "excludedApps",
                              "echoMonitors", "echoPosition"}));
        QVERIFY(defaults["mouse"]["scale"].is_number_integer());
        QVERIFY(!defaults.contains("language"));
    }

    void merge_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expectedChanges"); // applied over the defaults, in order
        QTest::newRow("nothing stored") << "null" << "{}";
        QTest::newRow("empty record") << "{}" << "{}";
        QTest::newRow("stored record not an object") << R"(["x"])" << "{}";
        QTest::newRow("mouse scale only") << R"({"mouse": {"scale": 2}})"
                                          << R"({"mouse": {"scale": 2}})";
        QTest::newRow("language kept") << R"({"language": "ja-JP"})"
                                       << R"({"language": "ja-JP"})";
        QTest::newRow("extra top-level member")
            << R"({"beta": {"x": [1, 2]}, "theme": "dark"})"
            << R"({"theme": "dark", "beta": {"x": [1, 2]}})";
        QTest::newRow("extra section field")
            << R"({"keyboard": {"offsetY": -3, "shadow": true}})"
            << R"({"keyboard": {"offsetY": -3, "shadow": true}})";
        QTest::newRow("section not an object")
            << R"({"mouse": 5, "keyboard": "big", "drawing": null})" << "{}";
        QTest::newRow("wrong-typed fields carried through")
            << R"({"autoStart": "yes", "mouse": {"scale": "big", "enableClickEffect": 3}})"
            << R"({"autoStart": "yes", "mouse": {"scale": "big", "enableClickEffect": 3}})";
        QTest::newRow("fraction and null field")
            << R"({"drawing": {"toggleShortcut": null}, "mouse": {"speed": 0.25}})"
            << R"({"drawing": {"toggleShortcut": null}, "mouse": {"speed": 0.25}})";
    }
    void merge() {
        QFETCH(QString, stored);
        QFETCH(QString, expectedChanges);
        Json expected = defaultSettings();
        const Json changes = parse(expectedChanges);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it->is_object() && expected.contains(it.key()) && expected[it.key()].is_object())
                for (auto field = it->begin(); field != it->end(); ++field)
                    expected[it.key()][field.key()] = field.value();
            else
                expected[it.key()] = it.value();
        }
        const Json merged = mergeWithDefaults(parse(stored));
        // dump() compares order too: known members in schema order, extras after.
        QCOMPARE(merged.dump(), inSchemaOrder(expected).dump());
    }

    void typedReaders_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected"); // Settings::toJson() of what was read
        const QString defaults = QString::fromStdString(defaultSettings().dump());
        QTest::newRow("defaults") << defaults << defaults;
        QTest::newRow("not an object") << "42" << defaults;
        QTest::newRow("every field of its own type")
            << R"({"theme": "dark", "autoStart": true, "minimizeToTray": false,
                   "language": "fr-FR",
                   "mouse": {"enableClickEffect": false, "clickEffectType": "spiral",
                             "scale": 2.5, "speed": 3, "pointerHighlight": "spotlight",
                             "highlightColor": "#ff0", "highlightRadius": 40,
                             "spotlightShortcut": "Ctrl+Alt+S"},
                   "keyboard": {"enableKeyboardEcho": false, "enableClickEcho": false,
                                "preview": true, "scale": 0.5, "fgColor": "#fff",
                                "bgColor": "#000", "offsetX": -200, "offsetY": 12,
                                "echoStyle": "history", "historySeconds": 7,
                                "labelStyle": "keycaps", "onlyShortcuts": true,
                                "enableWheelEcho": true, "pauseEchoShortcut": "Ctrl+Alt+P",
                                "excludedApps": ["KeePassXC", "pinentry"],
                                "echoMonitors": "pointer", "echoPosition": "top"},
                   "drawing": {"toggleShortcut": "", "zoomShortcut": "Ctrl+Alt+M", "zoomFactor": 3.5, "timerShortcut": "Ctrl+Alt+T",
                               "timerMinutes": 25}})"
            << R"({"theme": "dark", "autoStart": true, "minimizeToTray": false,
                   "language": "fr-FR",
                   "mouse": {"enableClickEffect": false, "clickEffectType": "spiral",
                             "scale": 2.5, "speed": 3, "pointerHighlight": "spotlight",
                             "highlightColor": "#ff0", "highlightRadius": 40,
                             "spotlightShortcut": "Ctrl+Alt+S"},
                   "keyboard": {"enableKeyboardEcho": false, "enableClickEcho": false,
                                "preview": true, "scale": 0.5, "fgColor": "#fff",
                                "bgColor": "#000", "offsetX": -200, "offsetY": 12,
                                "echoStyle": "history", "historySeconds": 7,
                                "labelStyle": "keycaps", "onlyShortcuts": true,
                                "enableWheelEcho": true, "pauseEchoShortcut": "Ctrl+Alt+P",
                                "excludedApps": ["KeePassXC", "pinentry"],
                                "echoMonitors": "pointer", "echoPosition": "top"},
                   "drawing": {"toggleShortcut": "", "zoomShortcut": "Ctrl+Alt+M", "zoomFactor": 3.5, "timerShortcut": "Ctrl+Alt+T",
                               "timerMinutes": 25}})";
        QTest::newRow("wrong types read as defaults")
            << R"({"theme": 1, "autoStart": "true", "minimizeToTray": 0, "language": 7,
                   "mouse": {"scale": "big", "enableClickEffect": 3, "clickEffectType": null,
                             "speed": true},
                   "keyboard": {"preview": 1, "fgColor": ["red"], "offsetX": "5"},
                   "drawing": {"toggleShortcut": false, "zoomShortcut": 1, "zoomFactor": "4", "timerShortcut": 5,
                               "timerMinutes": "5"}})"
            << defaults;
        QTest::newRow("sections of the wrong type")
            << R"({"mouse": [1], "keyboard": "x", "drawing": 3})" << defaults;
        QTest::newRow("numbers beyond their ranges read as the nearest end")
            << R"j({"mouse": {"scale": 1e308, "speed": 1e-308, "highlightRadius": 1e9},
                   "keyboard": {"scale": 0, "offsetX": -1e9, "offsetY": 201, "fgColor": "#fff"},
                   "drawing": {"zoomFactor": 1, "timerMinutes": 1e9}})j"
            << R"j({"theme": "auto", "autoStart": false, "minimizeToTray": true,
                   "mouse": {"enableClickEffect": true, "clickEffectType": "ripple",
                             "scale": 5, "speed": 0.1, "pointerHighlight": "off",
                             "highlightColor": "rgba(255,220,0,0.45)", "highlightRadius": 80,
                             "spotlightShortcut": ""},
                   "keyboard": {"enableKeyboardEcho": true, "enableClickEcho": true,
                                "preview": false, "scale": 0.5, "fgColor": "#fff",
                                "bgColor": "rgba(0,0,0,0.5)", "offsetX": -200, "offsetY": 200,
                                "echoStyle": "held", "historySeconds": 2.5,
                                "labelStyle": "names", "onlyShortcuts": false,
                                "enableWheelEcho": false, "pauseEchoShortcut": "",
                                "excludedApps": )j" DEFAULT_EXCLUDED_APPS R"j(,
                                "echoMonitors": "all", "echoPosition": "bottom"},
                   "drawing": {"toggleShortcut": "Alt+`", "zoomShortcut": "Ctrl+Alt+Z", "zoomFactor": 1.25, "timerShortcut": "", "timerMinutes": 99}})j";
        QTest::newRow("numbers at the ends of their ranges")
            << R"j({"mouse": {"scale": 0.1, "speed": 5, "highlightRadius": 12},
                   "keyboard": {"scale": 3, "offsetX": 200, "offsetY": -200},
                   "drawing": {"zoomFactor": 8, "timerMinutes": 1}})j"
            << R"j({"theme": "auto", "autoStart": false, "minimizeToTray": true,
                   "mouse": {"enableClickEffect": true, "clickEffectType": "ripple",
                             "scale": 0.1, "speed": 5, "pointerHighlight": "off",
                             "highlightColor": "rgba(255,220,0,0.45)", "highlightRadius": 12,
                             "spotlightShortcut": ""},
                   "keyboard": {"enableKeyboardEcho": true, "enableClickEcho": true,
                                "preview": false, "scale": 3, "fgColor": "rgba(190,255,255,1.0)",
                                "bgColor": "rgba(0,0,0,0.5)", "offsetX": 200, "offsetY": -200,
                                "echoStyle": "held", "historySeconds": 2.5,
                                "labelStyle": "names", "onlyShortcuts": false,
                                "enableWheelEcho": false, "pauseEchoShortcut": "",
                                "excludedApps": )j" DEFAULT_EXCLUDED_APPS R"j(,
                                "echoMonitors": "all", "echoPosition": "bottom"},
                   "drawing": {"toggleShortcut": "Alt+`", "zoomShortcut": "Ctrl+Alt+Z", "zoomFactor": 8, "timerShortcut": "", "timerMinutes": 1}})j";
    }
    void typedReaders() {
        QFETCH(QString, record);
        QFETCH(QString, expected);
        const Settings read = Settings::fromJson(parse(record));
        QCOMPARE(read.toJson().dump(), parse(expected).dump());
    }

    void sectionReadersStandAlone() {
        const MouseSettings mouse =
            MouseSettings::fromJson(parse(R"({"scale": "big", "speed": 4})"));
        QCOMPARE(mouse.scale, 1.0);
        QCOMPARE(mouse.speed, 4.0);
        QCOMPARE(mouse.enableClickEffect, true);
        QCOMPARE(mouse.clickEffectType, ClickEffectType::Ripple);

        const KeyboardSettings keyboard = KeyboardSettings::fromJson(
            parse(R"json({"offsetY": -7, "bgColor": "rgba(1,2,3,0.4)"})json"));
        QCOMPARE(keyboard.offsetY, -7.0);
        QCOMPARE(keyboard.bgColor, QString("rgba(1,2,3,0.4)"));
        QCOMPARE(keyboard.fgColor, QString("rgba(190,255,255,1.0)"));

        QCOMPARE(DrawingSettings::fromJson(Json()).toggleShortcut, QString("Alt+`"));
        QCOMPARE(Settings::fromJson(parse(R"({"language": ""})")).language, QString(""));
        QVERIFY(!Settings::fromJson(defaultSettings()).language.has_value());
    }

    void rangeClampsAndRefusesNaN_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("read");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inside") << 2.5 << 2.5;
        QTest::newRow("low end") << 0.1 << 0.1;
        QTest::newRow("below") << 1e-308 << 0.1;
        QTest::newRow("above") << 1e308 << 5.0;
        QTest::newRow("minus infinity") << -inf << 0.1;
        QTest::newRow("infinity") << inf << 5.0;
        QTest::newRow("nan") << std::nan("") << 1.0; // the fallback
    }
    void rangeClampsAndRefusesNaN() {
        QFETCH(double, value);
        QFETCH(double, read);
        QCOMPARE(MouseSettings::Ranges::speed.clamp(value, 1.0), read);
    }

    void rangesAreThoseOfThePanels() {
        const auto ends = [](NumberRange range) { return std::pair(range.min, range.max); };
        QCOMPARE(ends(MouseSettings::Ranges::scale), std::pair(0.1, 5.0));
        QCOMPARE(ends(MouseSettings::Ranges::speed), std::pair(0.1, 5.0));
        QCOMPARE(ends(MouseSettings::Ranges::highlightRadius), std::pair(12.0, 80.0));
        QCOMPARE(ends(KeyboardSettings::Ranges::scale), std::pair(0.5, 3.0));
        QCOMPARE(ends(KeyboardSettings::Ranges::offsetX), std::pair(-200.0, 200.0));
        QCOMPARE(ends(KeyboardSettings::Ranges::offsetY), std::pair(-200.0, 200.0));
    }

    void withoutLivePreview_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("filed");
        QTest::newRow("live preview, kept false in its place")
            << R"({"keyboard": {"scale": 2, "preview": true, "offsetX": 3}, "theme": "x"})"
            << R"({"keyboard": {"scale": 2, "preview": false, "offsetX": 3}, "theme": "x"})";
        QTest::newRow("no preview") << R"({"keyboard": {"preview": false}})"
                                    << R"({"keyboard": {"preview": false}})";
        QTest::newRow("no preview member") << R"({"keyboard": {"scale": 2}})"
                                           << R"({"keyboard": {"scale": 2}})";
        QTest::newRow("preview of another type") << R"({"keyboard": {"preview": 1}})"
                                                 << R"({"keyboard": {"preview": 1}})";
        QTest::newRow("preview elsewhere") << R"({"mouse": {"preview": true}, "preview": true})"
                                           << R"({"mouse": {"preview": true}, "preview": true})";
        QTest::newRow("keyboard not an object") << R"({"keyboard": true})"
                                                << R"({"keyboard": true})";
        QTest::newRow("not an object") << "null" << "null";
    }
    void withoutLivePreview() {
        QFETCH(QString, record);
        QFETCH(QString, filed);
        QCOMPARE(tovik::withoutLivePreview(parse(record)).dump(), parse(filed).dump());
    }

    void textMemberOnlyReadsTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << R"({"k": "Ctrl+K"})" << true << "Ctrl+K";
        QTest::newRow("empty text") << R"({"k": ""})" << true << "";
        QTest::newRow("unicode") << R"({"k": "快捷键"})" << true << "快捷键";
        QTest::newRow("number") << R"({"k": 1})" << false << "";
        QTest::newRow("missing") << R"({"j": "x"})" << false << "";
        QTest::newRow("not an object") << R"(["k"])" << false << "";
    }
    void textMemberOnlyReadsTexts() {
        QFETCH(QString, object);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const std::optional<QString> read = textMember(parse(object), "k");
        QCOMPARE(read.has_value(), found);
        if (found)
            QCOMPARE(*read, text);
    }
};

QTEST_GUILESS_MAIN(TestSettingsModel)
#include "tst_settings_model.moc"
