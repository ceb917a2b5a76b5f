// SettingsStore: loading over the defaults, the steps of an update, the
// change events and the move of the drawing shortcut, against a real store
// file in a temporary folder.

#include "fakes/LogCapture.h"

#include "host/HostBus.h"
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

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void storeFile(const QString& record) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(R"({"settings": )") + record.toUtf8() + "}");
    }
    // The record in the file, as compact text in file order.
    std::string fileRecord() const {
        return Json::parse(readAll(filePath()).toStdString()).at("settings").dump();
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        bus = std::make_unique<HostBus>();
        service = std::make_unique<JsonFileStoreService>(dir->path());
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
        QCOMPARE(mouse.clickEffectType, QString("ripple"));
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
        QCOMPARE(fileRecord(), expected.dump());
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
