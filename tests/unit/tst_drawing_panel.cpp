// The Drawing panel with the real settings store and shortcut manager over
// an in-memory store and a fake global shortcut service: what it shows, the
// fixed rows, and recording a shortcut through to the stored record, the
// moved registration and the message.

#include "fakes/FakeGlobalShortcuts.h"
#include "fakes/LogCapture.h"
#include "fakes/MemoryStoreService.h"
#include "fakes/NotifierSpy.h"

#include "core/bus/HostBus.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/HostActionShortcuts.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/DrawingPanel.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/SettingsStore.h"
#include "pages/shared/ShortcutManager.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

using namespace tovik;

namespace {

const QString kTaken = QStringLiteral("快捷键已被占用，请选择其他快捷键");

struct Fixture {
    // `stored`: the drawing section's toggleShortcut, or nothing stored.
    explicit Fixture(std::optional<QString> stored = std::nullopt) {
        bus.registerCommand("os_type", {}, [](const Json&, CommandReply reply) {
            reply(Json("linux"));
        });
        bus.registerCommand("start_break_timer", {}, [this](const Json&, CommandReply reply) {
            ++timerStarts;
            reply(Json());
        });
        catalogue.setLanguage("en-US");
        if (stored) {
            auto& store = stores.stores[kSettingsFileName];
            store = std::make_unique<MemoryStore>();
            store->values[kSettingsKey] = Json{{"drawing", {{"toggleShortcut", stored->toStdString()}}}};
        }
    }

    DrawingPanel* open() {
        // As at start-up: the stored shortcut, or the default, is registered.
        const Result<Json> record = settings.store().loadSettings();
        if (record)
            shortcuts.initShortcut(QString::fromStdString(
                record.value()["drawing"]["toggleShortcut"].get<std::string>()));
        panel = std::make_unique<DrawingPanel>(ctx);
        panel->show();
        return panel.get();
    }
    ShortcutRecorder* recorder(const char* name) {
        return panel->findChild<ShortcutRecorder*>(QLatin1String(name));
    }
    ShortcutRecorder* toggle() { return recorder("drawing.toggleMode"); }
    QString storedShortcut() { return storedText("toggleShortcut"); }
    // Nothing written yet reads as an empty section.
    Json storedDrawing() {
        const auto file = stores.stores.find(kSettingsFileName);
        if (file == stores.stores.end())
            return Json::object();
        const Json record = file->second->get(kSettingsKey).value_or(Json::object());
        return record.value("drawing", Json::object());
    }
    QString storedText(const char* member) {
        return QString::fromStdString(storedDrawing().value(member, std::string()));
    }
    void record(Qt::Key key, Qt::KeyboardModifiers modifiers, ShortcutRecorder* into = nullptr) {
        ShortcutRecorder* recorder = into ? into : toggle();
        QTest::mouseClick(recorder, Qt::LeftButton);
        QTest::keyClick(recorder, key, modifiers);
    }
    ShortcutRecorder* timerShortcut() { return recorder("drawing.timerShortcut"); }
    NumberField* timerMinutes() {
        return panel->findChild<NumberField*>(QStringLiteral("drawing.timerMinutes"));
    }

    HostBus bus;
    MemoryStoreService stores;
    FakeGlobalShortcuts service;
    int toggles = 0;
    ShortcutManager shortcuts{service, [this] { ++toggles; }};
    SettingsModel settings{bus, stores, &shortcuts};
    Catalogue catalogue;
    NotifierSpy notifier;
    PlatformInfo platform{bus};
    int timerStarts = 0;
    std::unique_ptr<ActionShortcut> timer = makeBreakTimerShortcut(bus, shortcuts);
    std::unique_ptr<ActionShortcut> zoom = makeZoomShortcut(bus, shortcuts);
    PanelContext ctx{bus,     settings, catalogue,   notifier,  platform,
                     nullptr, nullptr,  timer.get(), zoom.get()};
    std::unique_ptr<DrawingPanel> panel;
};

} // namespace

Q_DECLARE_METATYPE(QList<Notice>)

class TestDrawingPanel : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredShortcut_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("caps");
        QTest::newRow("default") << "Alt+`" << QStringList{"Alt", "`"};
        QTest::newRow("recorded") << "Ctrl+Shift+D" << QStringList{"Ctrl", "Shift", "D"};
        QTest::newRow("empty") << "" << QStringList{"未设置"};
    }
    void showsTheStoredShortcut() {
        QFETCH(QString, stored);
        QFETCH(QStringList, caps);
        Fixture f(stored);
        f.open();
        QCOMPARE(f.toggle()->value(), stored);
        QCOMPARE(f.toggle()->capTexts(), caps);
        QVERIFY(f.toggle()->isEnabled());
        QVERIFY(f.notifier.notices.isEmpty());
    }

    // Another page stores the shortcut through a model of its own (which
    // moves the grab as the settings page does).
    void followsAShortcutStoredByAnotherRoute() {
        Fixture f("Alt+`");
        f.open();
        SettingsModel other(f.bus, f.stores, &f.shortcuts);
        QVERIFY(other.store().updateSection("drawing", Json{{"toggleShortcut", "Ctrl+Shift+D"}}));
        QCOMPARE(f.toggle()->value(), QStringLiteral("Ctrl+Shift+D"));
        QCOMPARE(f.toggle()->capTexts(), QStringList({"Ctrl", "Shift", "D"}));
    }

    void loadFailure() {
        LogCapture capture({"tovik.console"});
        Fixture f;
        f.stores.openError = "no store";
        f.open();
        QCOMPARE(f.toggle()->capTexts(), QStringList{"未设置"});
        QCOMPARE(f.notifier.notices, (QList<Notice>{{"Failed to load settings", Severity::Error}}));
        QVERIFY(capture.lines().contains("加载绘图设置失败: no store"));
    }

    // The two rows of the drawing sheet's own shortcuts only inform.
    void fixedRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("clear annotation") << "drawing.clearAnnotation" << "Alt+Q";
        QTest::newRow("shortcut help") << "drawing.shortcutHelp" << "Shift+/";
    }
    void fixedRows() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        Fixture f;
        f.open();
        ShortcutRecorder* fixed = f.recorder(name.toLatin1().constData());
        QVERIFY(fixed);
        QCOMPARE(fixed->value(), value);
        QVERIFY(!fixed->isEnabled());
        QTest::mouseClick(fixed, Qt::LeftButton);
        QVERIFY(!fixed->isRecording());
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(fixed, &enter);
        QVERIFY(!fixed->clearButton()->isVisible());
    }

    void labelsInTheCatalogueLanguage() {
        Fixture f;
        f.open();
        QStringList texts;
        for (const QLabel* label : f.panel->findChildren<QLabel*>())
            texts << label->text();
        for (const char* text : {"Drawing Settings", "Toggle Drawing Mode", "Clear Annotation",
                                 "Shortcut Help"})
            QVERIFY2(texts.contains(text), text);
    }

    // Recording stores the shortcut, moves the registration and reports it.
    void recording_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("refusal"); // the service's answer to registering it
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("registered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("new shortcut")
            << int(Qt::Key_D) << (Qt::ControlModifier | Qt::ShiftModifier) << ""
            << "Ctrl+Shift+D" << QStringList{"register Ctrl+Shift+D", "unregister Alt+`"}
            << QStringList{"Ctrl+Shift+D"} << "Shortcut set to Ctrl+Shift+D" << Severity::Success
            << QStringList{"Unregistered shortcut: Alt+`"};
        QTest::newRow("the shortcut in force again is refused")
            << int(Qt::Key_QuoteLeft) << Qt::KeyboardModifiers(Qt::AltModifier) << ""
            << "Alt+`" << QStringList{} << QStringList{"Alt+`"}
            << "Failed to save settings: Error: " + kTaken << Severity::Error
            << QStringList{"Shortcut already registered: Alt+`", kTaken,
                           "保存设置失败: " + kTaken};
        QTest::newRow("the service refuses")
            << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "grabbed elsewhere"
            << "Shift+F5" << QStringList{"register Shift+F5"} << QStringList{"Alt+`"}
            << "Failed to save settings: Error: grabbed elsewhere" << Severity::Error
            << QStringList{"grabbed elsewhere", "保存设置失败: grabbed elsewhere"};
    }
    void recording() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, refusal);
        QFETCH(QString, shown);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, registered);
        QFETCH(QString, message);
        QFETCH(Severity, severity);
        QFETCH(QStringList, log);

        Fixture f;
        f.open();
        QCOMPARE(f.service.registered, QStringList{"Alt+`"});
        f.service.requests.clear();
        if (!refusal.isEmpty())
            f.service.registerRefusals[shown] = refusal;

        LogCapture capture({"tovik.console"});
        f.record(Qt::Key(key), modifiers);

        QCOMPARE(f.toggle()->value(), shown);
        QVERIFY(!f.toggle()->isRecording());
        QCOMPARE(f.storedShortcut(), shown); // stored before the move, whatever its outcome
        QCOMPARE(f.service.requests, requests);
        QCOMPARE(f.service.registered, registered);
        QCOMPARE(f.notifier.notices, (QList<Notice>{{message, severity}}));
        QCOMPARE(capture.lines(), log);
    }

    // The timer's recorder stores its own member and registers its own
    // shortcut, leaving the drawing shortcut's registration alone; the
    // shortcut of another action is refused, registered or only stored.
    void recordingTheTimerShortcut_data() {
        QTest::addColumn<QString>("storedSpotlight");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("message");

        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("new shortcut")
            << "" << int(Qt::Key_T) << ctrlAlt << "Ctrl+Alt+T"
            << QStringList{"register Ctrl+Alt+T"} << "Break timer shortcut set to Ctrl+Alt+T";
        QTest::newRow("the drawing shortcut")
            << "" << int(Qt::Key_QuoteLeft) << Qt::KeyboardModifiers(Qt::AltModifier) << ""
            << QStringList{} << "Failed to set the shortcut: " + kTaken;
        QTest::newRow("the spotlight's, stored but not registered")
            << "Ctrl+Alt+S" << int(Qt::Key_S) << ctrlAlt << "" << QStringList{}
            << "Failed to set the shortcut: " + kTaken;
        QTest::newRow("the zoom's, its default, not registered here")
            << "" << int(Qt::Key_Z) << ctrlAlt << "" << QStringList{}
            << "Failed to set the shortcut: " + kTaken;
    }
    void recordingTheTimerShortcut() {
        QFETCH(QString, storedSpotlight);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, stored);
        QFETCH(QStringList, requests);
        QFETCH(QString, message);

        Fixture f;
        if (!storedSpotlight.isEmpty())
            QVERIFY(f.settings.store().updateSection(
                "mouse", Json{{"spotlightShortcut", storedSpotlight.toStdString()}}));
        f.open();
        f.service.requests.clear();
        f.record(Qt::Key(key), modifiers, f.timerShortcut());

        QCOMPARE(f.timerShortcut()->value(), stored);
        QCOMPARE(f.storedText("timerShortcut"), stored);
        QCOMPARE(f.storedDrawing().value("toggleShortcut", std::string("Alt+`")), "Alt+`");
        QCOMPARE(f.service.requests, requests);
        QVERIFY(f.service.registered.contains("Alt+`"));
        QCOMPARE(f.notifier.notices.size(), 1);
        QCOMPARE(f.notifier.notices.last().message, message);
    }

    // Its release asks the host for the timer; the drawing shortcut still
    // toggles drawing.
    void recordedTimerShortcutStartsTheTimer() {
        Fixture f;
        f.open();
        f.record(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier, f.timerShortcut());
        f.service.pressAndRelease("Ctrl+Alt+T");
        QCOMPARE(f.timerStarts, 1);
        QCOMPARE(f.toggles, 0);
        f.service.pressAndRelease("Alt+`");
        QCOMPARE(f.timerStarts, 1);
        QCOMPARE(f.toggles, 1);
    }

    // Whole minutes within 1..99, as the other panels' number rows keep
    // their ranges; the drawing shortcut's registration is not touched.
    void timerMinutes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("within") << "25" << 25.0;
        QTest::newRow("below") << "0" << 1.0;
        QTest::newRow("above") << "150" << 99.0;
        QTest::newRow("a part of a minute") << "7.6" << 8.0;
    }
    void timerMinutes() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Fixture f;
        f.open();
        QCOMPARE(f.timerMinutes()->text(), QStringLiteral("10"));
        f.service.requests.clear();
        NumberField* field = f.timerMinutes();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(f.storedDrawing().value("timerMinutes", 0.0), stored);
        QCOMPARE(field->number(), std::optional<double>(stored));
        QCOMPARE(f.service.requests, QStringList{});
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"Break timer minutes updated", Severity::Success}}));
    }

    // The zoom's rows: its recorder refuses what this application holds (the
    // drawing shortcut); a new one is stored, moved and zooms at its release.
    void zoomShortcutIsRecordedRefusingTheDrawingShortcut() {
        Fixture f("Alt+`");
        int zooms = 0;
        f.bus.registerCommand("trigger_zoom", {}, [&zooms](const Json& args, CommandReply reply) {
            QVERIFY(args.empty()); // the board under the pointer
            ++zooms;
            reply(Json());
        });
        f.open();
        f.zoom->init(DrawingSettings().zoomShortcut); // as the settings page does
        ShortcutRecorder* zoom = f.recorder("drawing.zoomShortcut");
        QVERIFY(zoom);
        QCOMPARE(zoom->value(), QString("Ctrl+Alt+Z"));
        QCOMPARE(f.service.registered, (QStringList{"Alt+`", "Ctrl+Alt+Z"}));
        const auto record = [zoom](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(zoom, Qt::LeftButton);
            QTest::keyClick(zoom, key, modifiers);
        };
        const auto stored = [&f] {
            const Json record = f.stores.stores.at(kSettingsFileName)->get(kSettingsKey).value_or(Json());
            return DrawingSettings::fromJson(record["drawing"]).zoomShortcut;
        };

        record(Qt::Key_QuoteLeft, Qt::AltModifier);
        QCOMPARE(zoom->value(), QString("Ctrl+Alt+Z"));
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"Failed to set the shortcut: " + kTaken, Severity::Error}}));
        QCOMPARE(f.service.registered, (QStringList{"Alt+`", "Ctrl+Alt+Z"}));

        f.notifier.notices.clear();
        f.service.requests.clear();
        record(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(zoom->value(), QString("Ctrl+Alt+M"));
        QCOMPARE(stored(), QString("Ctrl+Alt+M"));
        QCOMPARE(f.service.requests, (QStringList{"register Ctrl+Alt+M", "unregister Ctrl+Alt+Z"}));
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"Zoom shortcut set to Ctrl+Alt+M", Severity::Success}}));
        f.service.pressAndRelease("Ctrl+Alt+Z");
        QCOMPARE(zooms, 0);
        f.service.pressAndRelease("Ctrl+Alt+M");
        QCOMPARE(zooms, 1);
        QCOMPARE(f.toggles, 0);
    }

    // The zoom's recorder refuses the timer's stored shortcut too, registered
    // or not.
    void zoomShortcutRefusesTheTimers() {
        Fixture f("Alt+`");
        QVERIFY(f.settings.store().updateSection("drawing", Json{{"timerShortcut", "Ctrl+Alt+T"}}));
        f.open();
        ShortcutRecorder* zoom = f.recorder("drawing.zoomShortcut");
        QVERIFY(zoom);
        f.service.requests.clear();
        QTest::mouseClick(zoom, Qt::LeftButton);
        QTest::keyClick(zoom, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(zoom->value(), QString("Ctrl+Alt+Z"));
        QCOMPARE(f.service.requests, QStringList{});
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"Failed to set the shortcut: " + kTaken, Severity::Error}}));
    }

    // The factor keeps to its range as the Mouse panel's numbers do.
    void zoomFactorIsKeptWithinItsRangeAndStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in range") << "3.5" << 3.5 << "3.5";
        QTest::newRow("above") << "12" << 8.0 << "8";
        QTest::newRow("below") << "1" << 1.25 << "1.25";
        QTest::newRow("below, then within") << "1.5" << 1.5 << "1.5";
    }
    void zoomFactorIsKeptWithinItsRangeAndStored() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        Fixture f("Alt+`");
        f.open();
        auto* field = f.panel->findChild<NumberField*>("drawing.zoomFactor.field");
        auto* slider = f.panel->findChild<ValueSlider*>("drawing.zoomFactor.slider");
        QVERIFY(field && slider);
        QCOMPARE(field->text(), QString("2"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        const Json record = f.stores.stores.at(kSettingsFileName)->get(kSettingsKey).value_or(Json());
        QCOMPARE(DrawingSettings::fromJson(record["drawing"]).zoomFactor, stored);
        QCOMPARE(field->text(), shown);
        QCOMPARE(slider->value(), stored);
        QCOMPARE(f.notifier.notices, (QList<Notice>{{"Zoom factor updated", Severity::Success}}));
        // Storing the factor leaves the drawing shortcut's registration alone.
        QCOMPARE(f.service.registered, QStringList{"Alt+`"});
        QCOMPARE(f.service.requests, QStringList{"register Alt+`"});
    }

    // After the move the new shortcut toggles drawing at its release and the
    // old one no longer does.
    void recordedShortcutTogglesDrawing() {
        Fixture f;
        f.open();
        f.record(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        f.service.pressAndRelease("Alt+`");
        QCOMPARE(f.toggles, 0);
        f.service.fire("Ctrl+Shift+D", ShortcutState::Pressed);
        QCOMPARE(f.toggles, 0);
        f.service.fire("Ctrl+Shift+D", ShortcutState::Released);
        QCOMPARE(f.toggles, 1);
    }

    // A key alone would be grabbed from every application: the recorder
    // refuses it with a message, nothing is stored and nothing moves.
    void typingKeyIsRefused_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("A") << int(Qt::Key_A) << Qt::KeyboardModifiers();
        QTest::newRow("Shift+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void typingKeyIsRefused() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Fixture f("Alt+`");
        f.open();
        f.service.requests.clear();
        f.record(Qt::Key(key), modifiers);

        QVERIFY(f.toggle()->isRecording());
        QCOMPARE(f.toggle()->value(), QString("Alt+`"));
        QCOMPARE(f.storedShortcut(), QString("Alt+`"));
        QCOMPARE(f.service.requests, QStringList());
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"A shortcut needs Ctrl or Alt: a key on its own (except F1–F24) "
                                 "would be taken from every other application",
                                 Severity::Warning}}));
    }

    // The start-up notice when the stored shortcut cannot be used.
    void fallbackNotice_data() {
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<Notice>>("notices");
        using Fallback = ShortcutManager::Fallback;
        QTest::newRow("none needed") << int(Fallback::NotTried) << "Alt+`" << QList<Notice>{};
        QTest::newRow("default stands in")
            << int(Fallback::InForce) << "not a shortcut"
            << QList<Notice>{{"The stored shortcut not a shortcut cannot be used; Alt+` switches "
                              "drawing mode instead",
                              Severity::Warning}};
        QTest::newRow("no shortcut")
            << int(Fallback::Failed) << "A"
            << QList<Notice>{{"Neither the stored shortcut A nor Alt+` can be used: drawing mode "
                              "has no shortcut",
                              Severity::Error}};
        QTest::newRow("long text cut")
            << int(Fallback::InForce) << QString(100'000, QLatin1Char('X'))
            << QList<Notice>{{"The stored shortcut " + QString(64, QLatin1Char('X')) +
                                  "… cannot be used; Alt+` switches drawing mode instead",
                              Severity::Warning}};
    }
    void fallbackNotice() {
        QFETCH(int, fallback);
        QFETCH(QString, stored);
        QFETCH(QList<Notice>, notices);
        Fixture f;
        notifyShortcutFallback(f.notifier, f.catalogue, ShortcutManager::Fallback(fallback),
                               stored);
        QCOMPARE(f.notifier.notices, notices);
    }

    // Recording a shortcut while the default stands in for an unusable
    // stored one moves the registration away from the default.
    void recordingReplacesTheStandIn() {
        Fixture f("not a shortcut");
        f.service.registerRefusals["not a shortcut"] = "unknown key";
        f.open();
        QCOMPARE(f.service.registered, QStringList{"Alt+`"});
        QCOMPARE(f.toggle()->value(), QString("not a shortcut")); // the file is not rewritten
        f.service.requests.clear();

        f.record(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.storedShortcut(), QString("Ctrl+Shift+D"));
        QCOMPARE(f.service.requests, QStringList({"register Ctrl+Shift+D", "unregister Alt+`"}));
        QCOMPARE(f.service.registered, QStringList{"Ctrl+Shift+D"});
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{{"Shortcut set to Ctrl+Shift+D", Severity::Success}}));
    }

    void clearButtonUnsetsTheShortcut() {
        Fixture f;
        f.open();
        f.service.requests.clear();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(f.toggle(), &enter);
        QVERIFY(f.toggle()->clearButton()->isVisible());
        QTest::mouseClick(f.toggle()->clearButton(), Qt::LeftButton);

        QCOMPARE(f.toggle()->capTexts(), QStringList{"未设置"});
        QVERIFY(!f.toggle()->isRecording());
        QCOMPARE(f.storedShortcut(), QString());
        QCOMPARE(f.service.requests, QStringList{"unregister Alt+`"});
        QCOMPARE(f.notifier.notices, (QList<Notice>{{"Shortcut set to ", Severity::Success}}));
    }
};

QTEST_MAIN(TestDrawingPanel)
#include "tst_drawing_panel.moc"
