// SettingsStore: loading over the defaults, the steps of an update, the
// change events and the move of the drawing shortcut, against a real store
// file in a temporary folder.

#include "fakes/LogCapture.h"
#include "fakes/SettingsFolder.h"

#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "pages/shared/ShortcutRegistry.h"
#include "platform/common/JsonFileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace tovik;

namespace {

const QString kTaken = QStringLiteral("快捷键已被占用，请选择其他快捷键");

// Holds accelerators like the shortcut manager does: a second registration of
// a held accelerator is refused, and so is anything in `refused`.
class FakeShortcutRegistry : public ShortcutRegistry {
public:
    Status registerShortcut(const QString& accelerator) override {
        calls << "register " + accelerator;
        if (held.count(accelerator))
            return Error{kTaken};
        if (refused.count(accelerator))
            return Error{"cannot parse " + accelerator};
        held.insert(accelerator);
        return Status::ok();
    }
    void unregisterShortcut(const QString& accelerator) override {
        calls << "unregister " + accelerator;
        held.erase(accelerator);
    }

    QStringList calls;
    std::set<QString> held;
    std::set<QString> refused;
};

Json parse(const QString& text) { return Json::parse(text.toStdString()); }

const QStringList kEvents = {"mouse-settings-updated", "keyboard-settings-updated",
                             "language-updated", "drawing-settings-updated"};

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<HostBus> bus;
    std::unique_ptr<JsonFileStoreService> service;
    std::unique_ptr<QObject> listener;
    FakeShortcutRegistry shortcuts;
    QStringList events; // "<name> <payload>"

    QString filePath() const { return dir->filePath("settings.bin"); }
    SettingsStore settingsPage() { return SettingsStore(*bus, *service, &shortcuts); }
    SettingsStore overlayPage() { return SettingsStore(*bus, *service); }

    // Writes {"settings": record} as an earlier run would have left it.
    void storeFile(const QString& record) { QVERIFY(writeSettingsFile(dir->path(), record)); }
    // The record in the file once the store has written what it holds, as
    // compact text in file order.
    std::string fileRecord() const {
        service->flush();
        return Json::parse(readAll(filePath()).toStdString()).at("settings").dump();
    }
    // A store service as the host makes it, over the folder as it is now.
    std::unique_ptr<JsonFileStoreService> hostStores() const {
        return hostSettingsStores(dir->path());
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        bus = std::make_unique<HostBus>();
        service = hostStores();
        listener = std::make_unique<QObject>();
        for (const QString& name : kEvents)
            bus->listenApp(name, listener.get(), [this, name](const Json& payload) {
                events << name + " " + QString::fromStdString(payload.dump());
            });
        shortcuts = FakeShortcutRegistry();
        shortcuts.held = {"Alt+`"}; // registered at start-up
        events.clear();
    }
    void cleanup() {
        listener.reset();
        service.reset();
        bus.reset();
        dir.reset();
    }

    void noFileGivesDefaults() {
        const Result<Json> loaded = overlayPage().loadSettings();
        QVERIFY(loaded.isOk());
        QCOMPARE(loaded.value().dump(), defaultSettings().dump());
        QVERIFY(!loaded.value().contains("language"));
        QVERIFY(!QFile::exists(filePath())); // reading never writes
    }

    void loadMergesStoredOverDefaults() {
        storeFile(R"({"mouse": {"scale": 2}, "language": "en-US"})");
        const Json loaded = overlayPage().loadSettings().value();
        Json expected = defaultSettings();
        expected["mouse"]["scale"] = 2;
        expected["language"] = "en-US";
        QCOMPARE(loaded.dump(), inSchemaOrder(expected).dump());
        QCOMPARE(MouseSettings::fromJson(loaded["mouse"]).speed, 1.0);
    }

    void fileKeepsTheSchemaOrder() {
        storeFile(R"({"extra": 1, "drawing": {"toggleShortcut": "Alt+Q"}, "theme": "dark"})");
        QVERIFY(settingsPage().updateSettings(parse(R"({"language": "de-DE"})")).isOk());
        QStringList members;
        const Json record = Json::parse(fileRecord());
        for (auto it = record.begin(); it != record.end(); ++it)
            members << QString::fromStdString(it.key());
        QCOMPARE(members, QStringList({"theme", "autoStart", "minimizeToTray", "language", "mouse",
                                       "keyboard", "drawing", "extra"}));
    }

    void extrasSurviveLoadAndAreWrittenBack() {
        storeFile(R"({"beta": {"on": true}, "keyboard": {"shadow": 2, "scale": "big"}})");
        SettingsStore store = settingsPage();
        const Json loaded = store.loadSettings().value();
        QCOMPARE(loaded["beta"].dump(), std::string(R"({"on":true})"));
        QVERIFY(loaded["keyboard"]["shadow"] == 2);
        QCOMPARE(KeyboardSettings::fromJson(loaded["keyboard"]).scale, 1.0); // wrong type

        const Result<Json> updated = store.updateSettings(parse(R"({"theme": "dark"})"));
        QVERIFY(updated.isOk());
        Json expected = loaded;
        expected["theme"] = "dark";
        QCOMPARE(fileRecord(), expected.dump());
        QCOMPARE(updated.value().dump(), expected.dump());
        QVERIFY(events.isEmpty());
    }

    void sectionReplacesTheWholeSection() {
        SettingsStore store = settingsPage();
        QVERIFY(store.updateSettings(parse(R"({"mouse": {"scale": 3, "speed": 4}})")).isOk());
        QVERIFY(store.updateSettings(parse(R"({"mouse": {"scale": 2}})")).isOk());
        QCOMPARE(Json::parse(fileRecord())["mouse"].dump(), std::string(R"({"scale":2})"));

        // A second page reads the other fields as defaults, not as 4.
        const MouseSettings mouse =
            MouseSettings::fromJson(overlayPage().loadSettings().value()["mouse"]);
        QCOMPARE(mouse.scale, 2.0);
        QCOMPARE(mouse.speed, 1.0);
        QCOMPARE(mouse.clickEffectType, ClickEffectType::Ripple);
    }

    // The boards get the live preview; the file never keeps it.
    void livePreviewNeverReachesTheFile() {
        SettingsStore store = settingsPage();
        const Json live = parse(R"({"keyboard": {"enableKeyboardEcho": true, "preview": true,
                                                 "offsetX": 5, "shadow": 1}})");
        QVERIFY(store.updateSettings(live).isOk());
        QCOMPARE(events, QStringList{
            R"(keyboard-settings-updated {"enableKeyboardEcho":true,"preview":true,"offsetX":5,"shadow":1})"});
        // In its place, false.
        QCOMPARE(Json::parse(fileRecord())["keyboard"].dump(),
                 std::string(R"({"enableKeyboardEcho":true,"preview":false,"offsetX":5,"shadow":1})"));
        QVERIFY(!readAll(filePath()).contains("true,\n      \"offsetX\""));

        // A copy started from this file shows no sample bubble.
        service = hostStores();
        const Json loaded = overlayPage().loadSettings().value();
        QCOMPARE(loaded["keyboard"]["preview"].dump(), Json(false).dump());
        QCOMPARE(loaded["keyboard"]["offsetX"].dump(), Json(5).dump());
    }

    void storedPreviewIsNotHonoured() {
        storeFile(R"({"theme": "dark", "keyboard": {"preview": true, "offsetY": 3}})");
        service = hostStores();
        const Json loaded = overlayPage().loadSettings().value();
        QVERIFY(!KeyboardSettings::fromJson(loaded["keyboard"]).preview);
        QCOMPARE(loaded["keyboard"]["offsetY"].dump(), Json(3).dump());
        QCOMPARE(loaded["theme"].dump(), Json("dark").dump());
    }

    // Each stored number is read within its panel's range by the typed
    // readers; the others are read as stored, and reading writes nothing.
    void numbersAreReadWithinTheirRanges_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored"); // JSON number text
        QTest::addColumn<double>("read");
        QTest::newRow("speed tiny") << "mouse" << "speed" << "1e-308" << 0.1;
        QTest::newRow("speed zero") << "mouse" << "speed" << "0" << 0.1;
        QTest::newRow("speed negative") << "mouse" << "speed" << "-3" << 0.1;
        QTest::newRow("speed in range") << "mouse" << "speed" << "0.25" << 0.25;
        QTest::newRow("mouse scale huge") << "mouse" << "scale" << "1e308" << 5.0;
        QTest::newRow("mouse scale at its end") << "mouse" << "scale" << "5" << 5.0;
        QTest::newRow("bubble scale huge") << "keyboard" << "scale" << "1e308" << 3.0;
        QTest::newRow("bubble scale small") << "keyboard" << "scale" << "0.1" << 0.5;
        QTest::newRow("offsetX far left") << "keyboard" << "offsetX" << "-1e9" << -200.0;
        QTest::newRow("offsetY far up") << "keyboard" << "offsetY" << "1e9" << 200.0;
        QTest::newRow("offsetY huge integer")
            << "keyboard" << "offsetY" << "-99999999999999999999999" << -200.0;
        QTest::newRow("offsetX in range") << "keyboard" << "offsetX" << "-12.5" << -12.5;
    }
    void numbersAreReadWithinTheirRanges() {
        QFETCH(QString, section);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(double, read);
        const std::string sectionKey = section.toStdString(), key = field.toStdString();
        Json record = {{"theme", "dark"},
                       {"mouse", {{"clickEffectType", "spiral"}}},
                       {"keyboard", {{"fgColor", "#fff"}, {"offsetY", -7}}}};
        record[sectionKey][key] = "number";
        record[sectionKey]["extra"] = 1;
        // The number goes in as written, not as a double would print it.
        storeFile(QString::fromStdString(record.dump()).replace("\"number\"", stored));
        const QByteArray before = readAll(filePath());
        service = hostStores();

        const Json loaded = overlayPage().loadSettings().value();
        QCOMPARE(Settings::fromJson(loaded).toJson()[sectionKey][key].get<double>(), read);
        // One bad number resets nothing else.
        QCOMPARE(loaded[sectionKey]["extra"].dump(), Json(1).dump());
        QCOMPARE(loaded["theme"].dump(), Json("dark").dump());
        QCOMPARE(loaded["mouse"]["clickEffectType"].dump(), Json("spiral").dump());
        QCOMPARE(loaded["keyboard"]["fgColor"].dump(), Json("#fff").dump());
        if (field != "offsetY")
            QCOMPARE(loaded["keyboard"]["offsetY"].dump(), Json(-7).dump());
        QCOMPARE(readAll(filePath()), before); // reading writes nothing
    }

    // The file keeps an out-of-range number until the user changes it.
    void outOfRangeNumberStaysUntilTheUserChangesIt() {
        storeFile(R"({"mouse": {"speed": 1e-308, "scale": 2}, "keyboard": {"offsetX": -1e9}})");
        service = hostStores();
        SettingsStore store = settingsPage();
        QVERIFY(store.updateSettings(parse(R"({"language": "fr-FR"})")).isOk());
        QCOMPARE(Json::parse(fileRecord())["mouse"]["speed"].get<double>(), 1e-308);
        QCOMPARE(Json::parse(fileRecord())["keyboard"]["offsetX"].get<double>(), -1e9);
        QCOMPARE(MouseSettings::fromJson(store.loadSettings().value()["mouse"]).speed, 0.1);

        Json mouse = store.loadSettings().value()["mouse"];
        mouse["speed"] = 0.5;
        QVERIFY(store.updateSettings(Json{{"mouse", mouse}}).isOk());
        const Json filed = Json::parse(fileRecord());
        QCOMPARE(filed["mouse"]["speed"].get<double>(), 0.5);
        QCOMPARE(filed["mouse"]["scale"].dump(), Json(2).dump());
        QCOMPARE(filed["keyboard"]["offsetX"].get<double>(), -1e9);
    }

    void updateEmitsInOrder_data() {
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QStringList>("expectedEvents");
        QTest::addColumn<QStringList>("expectedShortcutCalls");
        QTest::newRow("language only")
            << R"({"language": "en-US"})"
            << QStringList{R"(language-updated {"language":"en-US"})"} << QStringList{};
        QTest::newRow("mouse and keyboard")
            << R"({"keyboard": {"scale": 2}, "mouse": {"speed": 3}})"
            << QStringList{R"(mouse-settings-updated {"speed":3})",
                           R"(keyboard-settings-updated {"scale":2})"}
            << QStringList{};
        QTest::newRow("all four, given backwards")
            << R"({"drawing": {"toggleShortcut": "Ctrl+D"}, "language": "de-DE",
                   "keyboard": {"preview": true}, "mouse": {"scale": 0.5}, "theme": "x"})"
            << QStringList{R"(mouse-settings-updated {"scale":0.5})",
                           R"(keyboard-settings-updated {"preview":true})",
                           R"(language-updated {"language":"de-DE"})",
                           R"(drawing-settings-updated {"toggleShortcut":"Ctrl+D"})"}
            << QStringList{"register Ctrl+D", "unregister Alt+`"};
        QTest::newRow("empty language") << R"({"language": ""})" << QStringList{}
                                        << QStringList{};
        QTest::newRow("top-level field only") << R"({"autoStart": true})" << QStringList{}
                                              << QStringList{};
        QTest::newRow("empty update") << "{}" << QStringList{} << QStringList{};
        QTest::newRow("null sections") << R"({"mouse": null, "drawing": null})" << QStringList{}
                                       << QStringList{};
        QTest::newRow("drawing with empty shortcut")
            << R"({"drawing": {"toggleShortcut": ""}})"
            << QStringList{R"(drawing-settings-updated {"toggleShortcut":""})"}
            << QStringList{"unregister Alt+`"};
        QTest::newRow("drawing without shortcut")
            << R"({"drawing": {}})" << QStringList{"drawing-settings-updated {}"}
            << QStringList{"unregister Alt+`"};
        QTest::newRow("move to another accelerator")
            << R"({"drawing": {"toggleShortcut": "Ctrl+Shift+/"}})"
            << QStringList{R"(drawing-settings-updated {"toggleShortcut":"Ctrl+Shift+/"})"}
            << QStringList{"register Ctrl+Shift+/", "unregister Alt+`"};
    }
    void updateEmitsInOrder() {
        QFETCH(QString, partial);
        QFETCH(QStringList, expectedEvents);
        QFETCH(QStringList, expectedShortcutCalls);
        LogCapture log({"tovik.console"});

        const Result<Json> updated = settingsPage().updateSettings(parse(partial));
        QVERIFY2(updated.isOk(), qPrintable(updated.isOk() ? "" : updated.error()));
        QCOMPARE(events, expectedEvents);
        QCOMPARE(shortcuts.calls, expectedShortcutCalls);
        QVERIFY(log.lines().isEmpty());

        // What was returned is what was saved: the previous record with the
        // given members replaced.
        Json expected = defaultSettings();
        const Json given = parse(partial);
        for (auto it = given.begin(); it != given.end(); ++it)
            expected[it.key()] = it.value();
        expected = inSchemaOrder(expected);
        QCOMPARE(updated.value().dump(), expected.dump());
        // The file, as ever, without a live preview.
        QCOMPARE(fileRecord(), withoutLivePreview(expected).dump());
    }

    void eventsFollowTheSave() {
        QString fileAtEvent;
        QObject context;
        bus->listenApp("mouse-settings-updated", &context, [&](const Json&) {
            fileAtEvent = QString::fromUtf8(readAll(filePath()));
        });
        QVERIFY(settingsPage().updateSettings(parse(R"({"mouse": {"scale": 4}})")).isOk());
        QVERIFY(fileAtEvent.contains("\"scale\": 4"));
    }

    void sameAcceleratorFailsAfterSaving() {
        const Result<Json> updated =
            settingsPage().updateSettings(parse(R"({"drawing": {"toggleShortcut": "Alt+`"}})"));
        QVERIFY(!updated.isOk());
        QCOMPARE(updated.error(), kTaken);
        QCOMPARE(events, QStringList{R"(drawing-settings-updated {"toggleShortcut":"Alt+`"})"});
        QCOMPARE(shortcuts.calls, QStringList{"register Alt+`"}); // nothing released
        QCOMPARE(shortcuts.held, std::set<QString>{"Alt+`"});
        QCOMPARE(Json::parse(fileRecord())["drawing"].dump(),
                 std::string(R"({"toggleShortcut":"Alt+`"})"));
    }

    void refusedAcceleratorKeepsThePreviousOne() {
        shortcuts.refused = {"Hyper+Q"};
        storeFile(R"({"drawing": {"toggleShortcut": "Alt+`"}})");
        const Result<Json> updated = settingsPage().updateSettings(
            parse(R"({"drawing": {"toggleShortcut": "Hyper+Q"}, "mouse": {}})"));
        QVERIFY(!updated.isOk());
        QCOMPARE(updated.error(), QString("cannot parse Hyper+Q"));
        QCOMPARE(events, QStringList({"mouse-settings-updated {}",
                                      R"(drawing-settings-updated {"toggleShortcut":"Hyper+Q"})"}));
        QCOMPARE(shortcuts.held, std::set<QString>{"Alt+`"});
        // The record already holds the new accelerator.
        QVERIFY(fileRecord().find("Hyper+Q") != std::string::npos);
    }

    void shortcutMovesFromThePreviousRecord() {
        SettingsStore store = settingsPage();
        QVERIFY(store.updateSettings(parse(R"({"drawing": {"toggleShortcut": "Ctrl+1"}})")));
        QVERIFY(store.updateSettings(parse(R"({"drawing": {"toggleShortcut": "Ctrl+2"}})")));
        QVERIFY(store.updateSettings(parse(R"({"drawing": {"toggleShortcut": ""}})")));
        QVERIFY(store.updateSettings(parse(R"({"drawing": {"toggleShortcut": "Ctrl+3"}})")));
        QCOMPARE(shortcuts.calls, QStringList({"register Ctrl+1", "unregister Alt+`",
                                               "register Ctrl+2", "unregister Ctrl+1",
                                               "unregister Ctrl+2", "register Ctrl+3"}));
        QCOMPARE(shortcuts.held, std::set<QString>{"Ctrl+3"});
    }

    void saveFailureEmitsNothing() {
        QFile blocker(dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        JsonFileStoreService blocked(dir->filePath("blocker/data"));
        SettingsStore store(*bus, blocked, &shortcuts);

        const Result<Json> updated = store.updateSettings(
            parse(R"({"mouse": {"scale": 2}, "drawing": {"toggleShortcut": "Ctrl+1"}})"));
        QVERIFY(!updated.isOk());
        QVERIFY2(updated.error().contains("blocker"), qPrintable(updated.error()));
        QVERIFY(events.isEmpty());
        QVERIFY(shortcuts.calls.isEmpty());
    }

    void storeOpenFailureReachesEveryOperation() {
        struct BrokenService : StoreService {
            Result<KeyValueStore*> open(const QString&) override { return Error{"store is gone"}; }
        } broken;
        SettingsStore store(*bus, broken, &shortcuts);
        QCOMPARE(store.loadSettings().error(), QString("store is gone"));
        QCOMPARE(store.getSetting("theme").error(), QString("store is gone"));
        QCOMPARE(store.updateSettings(parse(R"({"language": "en-US"})")).error(),
                 QString("store is gone"));
        QVERIFY(events.isEmpty());
    }

    void updateMustBeAnObject() {
        const Result<Json> updated = settingsPage().updateSettings(parse(R"(["mouse"])"));
        QVERIFY(!updated.isOk());
        QVERIFY(!QFile::exists(filePath()));
    }

    void overlayPagesSeeTheWritersRecord() {
        SettingsStore overlay = overlayPage();
        QVERIFY(overlay.loadSettings().value()["theme"] == "auto"); // opened before the write
        QVERIFY(settingsPage().updateSettings(parse(R"({"theme": "dark"})")).isOk());
        QVERIFY(overlay.loadSettings().value()["theme"] == "dark");
    }

    void getSettingReadsOneMember() {
        SettingsStore store = settingsPage();
        QVERIFY(store.getSetting("minimizeToTray").value() == Json(true));
        QCOMPARE(store.getSetting("mouse").value()->dump(), defaultSettings()["mouse"].dump());
        QVERIFY(!store.getSetting("language").value().has_value());
        QVERIFY(store.updateSettings(parse(R"({"language": "zh-TW"})")).isOk());
        QVERIFY(store.getSetting("language").value() == Json("zh-TW"));
    }

    void firstWriteStoresTheWholeRecord() {
        // The first start stores the detected language, and with it the defaults.
        QVERIFY(settingsPage().updateSettings(parse(R"({"language": "es-ES"})")).isOk());
        Json expected = defaultSettings();
        expected["language"] = "es-ES";
        QCOMPARE(fileRecord(), inSchemaOrder(expected).dump());
        QVERIFY(readAll(filePath()).startsWith("{\n  \"settings\": {\n    \"theme\": \"auto\","));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
