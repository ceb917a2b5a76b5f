// SettingsModel, a page's typed access to the settings, over a real store
// file: typed sections, the one read-merge-write of a change (what it keeps of
// the stored section and of the file), and the per-section signals.

#include "fakes/SettingsFolder.h"

#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/SettingsStore.h"
#include "platform/common/JsonFileStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

Json parse(const QString& text) {
    return Json::parse(text.toStdString());
}

} // namespace

class TestPageSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<HostBus> bus;
    std::unique_ptr<JsonFileStoreService> service;

    QString filePath() const { return dir->filePath("settings.bin"); }
    void storeFile(const QString& record) {
        QVERIFY(writeSettingsFile(dir->path(), record));
        service = hostSettingsStores(dir->path());
    }
    // The record in the file once the store has written what it holds.
    Json fileRecord() const {
        service->flush();
        return Json::parse(readAll(filePath()).toStdString()).at("settings");
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        bus = std::make_unique<HostBus>();
        service = hostSettingsStores(dir->path());
    }
    void cleanup() {
        service.reset();
        bus.reset();
        dir.reset();
    }

    // The boards' view keeps numbers within range and reads defaults for
    // unusable fields; a panel's view shows numbers as stored and its own
    // value for unusable fields.
    void typedSections() {
        storeFile(R"({"language": "ko-KR",
                      "mouse": {"speed": 1e-308, "scale": "big", "enableClickEffect": null},
                      "keyboard": {"offsetY": 500, "fgColor": 5, "scale": 2.5},
                      "drawing": {"toggleShortcut": "Ctrl+D"}})");
        SettingsModel model(*bus, *service);

        const MouseSettings mouse = model.section<MouseSettings>().value();
        QCOMPARE(mouse.speed, 0.1);
        QCOMPARE(mouse.scale, 1.0);
        QCOMPARE(mouse.enableClickEffect, true);
        const KeyboardSettings keyboard = model.section<KeyboardSettings>().value();
        QCOMPARE(keyboard.offsetY, 200.0);
        QCOMPARE(keyboard.scale, 2.5);
        QCOMPARE(keyboard.fgColor, KeyboardSettings().fgColor);
        QCOMPARE(model.section<DrawingSettings>().value().toggleShortcut, QString("Ctrl+D"));
        QCOMPARE(model.language().value(), QString("ko-KR"));

        const Settings all = model.settings().value();
        QCOMPARE(all.mouse, mouse);
        QCOMPARE(all.keyboard, keyboard);
        QCOMPARE(all.language, std::optional<QString>("ko-KR"));

        MouseSettings offWhenUnusable;
        offWhenUnusable.enableClickEffect = false;
        const MouseSettings shownMouse =
            model.sectionAsStored<MouseSettings>(offWhenUnusable).value();
        QCOMPARE(shownMouse.speed, 1e-308);
        QCOMPARE(shownMouse.enableClickEffect, false);
        KeyboardSettings ownColour;
        ownColour.fgColor = "#123";
        const KeyboardSettings shownKeyboard =
            model.sectionAsStored<KeyboardSettings>(ownColour).value();
        QCOMPARE(shownKeyboard.offsetY, 500.0);
        QCOMPARE(shownKeyboard.fgColor, QString("#123"));
    }

    void nothingStoredReadsTheDefaults() {
        SettingsModel model(*bus, *service);
        QCOMPARE(model.settings().value(), Settings());
        QCOMPARE(model.language().value(), QString());
        QVERIFY(!QFile::exists(filePath()));
    }

    void readFailuresCarryTheStoresText() {
        struct BrokenService : StoreService {
            Result<KeyValueStore*> open(const QString&) override { return Error{"store is gone"}; }
        } broken;
        SettingsModel model(*bus, broken);
        QCOMPARE(model.settings().error(), QString("store is gone"));
        QCOMPARE(model.section<KeyboardSettings>().error(), QString("store is gone"));
        QCOMPARE(model.language().error(), QString("store is gone"));
        std::optional<KeyboardSettings> before;
        const Status saved = model.update(
            SectionChange<KeyboardSettings>().set(&KeyboardSettings::scale, 2), &before);
        QCOMPARE(saved.error(), QString("store is gone"));
        QVERIFY(!before); // nothing was read, so nothing was written
    }

    // A change sets the fields it names and nothing else: members this build
    // does not know and fields of the wrong type go back into the file as
    // they were, in their places, with the file's member order.
    void updateKeepsUnknownAndIllTypedMembers() {
        storeFile(R"({"beta": {"on": true}, "theme": "dark",
                      "keyboard": {"shadow": 2, "scale": "big", "offsetX": -1e9, "bgColor": 7}})");
        SettingsModel model(*bus, *service);
        std::optional<KeyboardSettings> before;
        QVERIFY(model
                    .update(SectionChange<KeyboardSettings>()
                                .set(&KeyboardSettings::offsetY, 12.5)
                                .set(&KeyboardSettings::fgColor, QString("rgba(1,2,3,1)")),
                            &before)
                    .isOk());

        QCOMPARE(before->offsetX, -1e9); // as stored
        Json expected = mergeWithDefaults(parse(R"({"beta": {"on": true}, "theme": "dark",
            "keyboard": {"shadow": 2, "scale": "big", "offsetX": -1e9, "bgColor": 7}})"));
        expected["keyboard"]["offsetY"] = 12.5;
        expected["keyboard"]["fgColor"] = "rgba(1,2,3,1)";
        QCOMPARE(fileRecord().dump(), expected.dump());
        QCOMPARE(fileRecord()["keyboard"]["scale"].dump(), std::string(R"("big")"));

        // And again from a fresh start over that file.
        service = hostSettingsStores(dir->path());
        SettingsModel restarted(*bus, *service);
        QVERIFY(restarted.update(SectionChange<MouseSettings>().set(&MouseSettings::speed, 2)));
        expected["mouse"]["speed"] = 2;
        QCOMPARE(fileRecord().dump(), expected.dump());
    }

    // Whole numbers are written as the file writes them; the live preview
    // reaches the events but never the file.
    void changesTakeTheFilesForms() {
        SettingsModel model(*bus, *service);
        QSignalSpy keyboard(&model, &SettingsModel::keyboardChanged);
        QVERIFY(model.update(SectionChange<KeyboardSettings>()
                                 .set(&KeyboardSettings::scale, 2)
                                 .set(&KeyboardSettings::preview, true)));
        QCOMPARE(keyboard.size(), 1);
        QVERIFY(keyboard[0][0].value<KeyboardSettings>().preview);
        QCOMPARE(keyboard[0][1].value<Json>()["scale"].dump(), std::string("2"));
        QVERIFY(fileRecord()["keyboard"]["preview"] == Json(false));
        QVERIFY(readAll(filePath()).contains("\"scale\": 2,"));
    }

    // Each change fires its section's signal once, on every page's model,
    // typed as the boards read it; the other signals stay quiet.
    void signalsFireOncePerChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("fired"); // the one signal expected
        QTest::newRow("mouse") << "mouse"
                               << "mouse";
        QTest::newRow("keyboard") << "keyboard"
                                  << "keyboard";
        QTest::newRow("drawing") << "drawing"
                                 << "drawing";
        QTest::newRow("language") << "language"
                                  << "language";
        QTest::newRow("empty language") << "no language"
                                        << "";
    }
    void signalsFireOncePerChange() {
        QFETCH(QString, change);
        QFETCH(QString, fired);
        SettingsModel writer(*bus, *service);
        SettingsModel board(*bus, *service);
        struct Spies {
            explicit Spies(SettingsModel* model)
                : mouse(model, &SettingsModel::mouseChanged),
                  keyboard(model, &SettingsModel::keyboardChanged),
                  drawing(model, &SettingsModel::drawingChanged),
                  language(model, &SettingsModel::languageChanged) {}
            QSignalSpy mouse, keyboard, drawing, language;
        };
        Spies writerSpies(&writer), boardSpies(&board);

        if (change == "mouse")
            QVERIFY(writer.update(SectionChange<MouseSettings>().set(&MouseSettings::speed, 9)));
        else if (change == "keyboard")
            QVERIFY(writer.update(
                SectionChange<KeyboardSettings>().set(&KeyboardSettings::enableClickEcho, false)));
        else if (change == "drawing")
            QVERIFY(writer.update(
                SectionChange<DrawingSettings>().set(&DrawingSettings::toggleShortcut, QString())));
        else
            QVERIFY(writer.setLanguage(change == "language" ? "fr-FR" : ""));

        // The writer hears its own change the way the board does.
        for (Spies* spies : {&writerSpies, &boardSpies}) {
            QCOMPARE(spies->mouse.size(), fired == "mouse" ? 1 : 0);
            QCOMPARE(spies->keyboard.size(), fired == "keyboard" ? 1 : 0);
            QCOMPARE(spies->drawing.size(), fired == "drawing" ? 1 : 0);
            QCOMPARE(spies->language.size(), fired == "language" ? 1 : 0);
            if (fired == "mouse")
                QCOMPARE(spies->mouse[0][0].value<MouseSettings>().speed, 5.0); // within range
            if (fired == "keyboard")
                QCOMPARE(spies->keyboard[0][0].value<KeyboardSettings>().enableClickEcho, false);
            if (fired == "drawing")
                QCOMPARE(spies->drawing[0][0].value<DrawingSettings>().toggleShortcut, QString());
            if (fired == "language")
                QCOMPARE(spies->language[0][0].toString(), QString("fr-FR"));
        }
    }

    // The events themselves, from whoever sends them: a payload that is not
    // the section's form still gives a typed section.
    void eventsFeedTheSignals() {
        SettingsModel model(*bus, *service);
        QSignalSpy mouse(&model, &SettingsModel::mouseChanged);
        QSignalSpy language(&model, &SettingsModel::languageChanged);
        bus->emitEvent(EventTarget::all(), "mouse-settings-updated", parse(R"({"scale": "big"})"));
        bus->emitEvent(EventTarget::all(), "language-updated", parse(R"({"language": 5})"));
        bus->emitEvent(EventTarget::all(), "language-updated", Json("de-DE"));
        QCOMPARE(mouse.size(), 1);
        QCOMPARE(mouse[0][0].value<MouseSettings>(), MouseSettings());
        QCOMPARE(mouse[0][1].value<Json>().dump(), std::string(R"({"scale":"big"})"));
        QCOMPARE(language.size(), 0);
    }

    // The JSON keys of the fields, from the members.
    void keysOfMembers() {
        QCOMPARE(QString(KeyboardSettings::keyOf(&KeyboardSettings::offsetY)), QString("offsetY"));
        QCOMPARE(QString(KeyboardSettings::keyOf(&KeyboardSettings::fgColor)), QString("fgColor"));
        QCOMPARE(QString(MouseSettings::keyOf(&MouseSettings::enableClickEffect)),
                 QString("enableClickEffect"));
        QCOMPARE(QString(DrawingSettings::keyOf(&DrawingSettings::toggleShortcut)),
                 QString("toggleShortcut"));
        static_assert(KeyboardSettings::keyOf(&KeyboardSettings::scale) ==
                      KeyboardSettings::Keys::scale);
        const Json members = SectionChange<MouseSettings>()
                                 .set(&MouseSettings::scale, 0.5)
                                 .set(&MouseSettings::clickEffectType, ClickEffectType::Spiral)
                                 .set(&MouseSettings::enableClickEffect, false)
                                 .members();
        QCOMPARE(
            members.dump(),
            std::string(R"({"scale":0.5,"clickEffectType":"spiral","enableClickEffect":false})"));
    }
};

QTEST_GUILESS_MAIN(TestPageSettings)
#include "tst_page_settings.moc"
