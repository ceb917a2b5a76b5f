// The Mouse panel over the real settings store on an in-memory store, driven
// with real input: what it shows from the stored section, what each control
// stores and when, the clamping of scale and speed, and what a failed read or
// write leaves on screen, in the log and in the message area.

#include "fakes/LogCapture.h"
#include "fakes/PanelHost.h"

#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/MousePanel.h"

#include <QAbstractItemView>
#include <QTest>

using namespace tovik;

namespace {

// Every field differs from its default, so a write that loses one shows.
const char* const kStored = R"j({"enableClickEffect": true, "clickEffectType": "spiral",
                                 "scale": 2, "speed": 0.5, "pointerHighlight": "spotlight",
                                 "highlightColor": "rgba(0,128,255,0.5)",
                                 "highlightRadius": 50, "spotlightShortcut": "Ctrl+Alt+S",
                                 "trail": 3})j";

Json parse(const QString& text) { return Json::parse(text.toStdString()); }

// Member order aside.
bool sameJson(const Json& a, const Json& b) {
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

struct Fixture : PanelHost {
    // `mouse`: the stored mouse section, or null for nothing stored.
    explicit Fixture(const Json& mouse) {
        catalogue.setLanguage("en-US");
        if (!mouse.is_null())
            memoryStore().values[kSettingsKey] = Json{{"mouse", mouse}};
        memoryStore().saved = memoryStore().values;
        bus.listenApp("mouse-settings-updated", &listener,
                      [this](const Json& payload) { written.push_back(payload); });
    }

    Json storedMouse() { return memoryStore().values[kSettingsKey].value("mouse", Json()); }

    MousePanel* open() {
        panel = std::make_unique<MousePanel>(ctx);
        panel->resize(700, 500);
        panel->show();
        if (!QTest::qWaitForWindowExposed(panel.get()))
            qFatal("panel not shown");
        panel->activateWindow();
        if (!QTest::qWaitForWindowActive(panel.get()))
            qFatal("panel not active");
        return panel.get();
    }

    template <class T> T* control(const QString& name) {
        T* found = panel->findChild<T*>("mouse." + name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    QString shown(const QString& name) {
        QObject* object = panel->findChild<QObject*>("mouse." + name);
        if (auto* field = qobject_cast<NumberField*>(object))
            return field->text();
        if (auto* slider = qobject_cast<ValueSlider*>(object))
            return QString::number(slider->value());
        if (auto* toggle = qobject_cast<ToggleSwitch*>(object))
            return toggle->isChecked() ? "on" : "off";
        if (auto* colour = qobject_cast<ColourButton*>(object))
            return colour->colourText();
        if (auto* box = qobject_cast<ChoiceBox*>(object))
            return QString("%1 %2").arg(box->currentText(), box->isEnabled() ? "enabled"
                                                                                : "disabled");
        qFatal("no control %s", qPrintable(name));
    }

    QPoint sliderPoint(ValueSlider* slider, double value) {
        // The track runs from half a thumb (10 px) in from either end.
        const double fraction = (value - slider->minimum()) / (slider->maximum() - slider->minimum());
        return {10 + qRound(fraction * (slider->width() - 20)), slider->height() / 2};
    }

    // One user action, "<verb> <control> [<argument>]":
    //   click:   the switch clicked
    //   pick:    the list opened and the entry with the argument's index chosen
    //   type:    the field focused, its text selected and replaced by typing
    //   enter:   Enter in the field
    //   leave:   Tab out of the field
    //   press, move, release: the slider's thumb at the argument's value
    //   escape:  Escape on the slider
    //   hide:    the panel hidden (its tab left, its window closed)
    void act(const QString& action) {
        const QStringList words = action.split(' ');
        const QString& verb = words[0];
        const QString& name = words[1];
        const QString argument = words.value(2);
        if (verb == "click") {
            QTest::mouseClick(control<ToggleSwitch>(name), Qt::LeftButton);
        } else if (verb == "pick") {
            auto* box = control<ChoiceBox>(name);
            box->showPopup();
            QAbstractItemView* list = box->view();
            if (!QTest::qWaitForWindowExposed(list->window()))
                qFatal("list not shown");
            list->setCurrentIndex(box->model()->index(argument.toInt(), 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else if (verb == "type") {
            auto* field = control<NumberField>(name + ".field");
            field->setFocus();
            field->selectAll();
            if (argument.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, argument);
        } else if (verb == "enter") {
            QTest::keyClick(control<NumberField>(name + ".field"), Qt::Key_Return);
        } else if (verb == "leave") {
            auto* field = control<NumberField>(name + ".field");
            QTest::keyClick(field, Qt::Key_Tab);
            if (field->hasFocus())
                qFatal("the field kept the focus");
        } else if (verb == "escape") {
            QTest::keyClick(control<ValueSlider>(name + ".slider"), Qt::Key_Escape);
        } else if (verb == "hide") {
            panel->hide();
        } else if (verb == "press" || verb == "move" || verb == "release") {
            auto* slider = control<ValueSlider>(name + ".slider");
            const QPoint at = sliderPoint(slider, argument.toDouble());
            if (verb == "press")
                QTest::mousePress(slider, Qt::LeftButton, {}, at);
            else if (verb == "move")
                QTest::mouseMove(slider, at);
            else
                QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        } else {
            qFatal("unknown action %s", qPrintable(action));
        }
    }

    QObject listener;
    std::vector<Json> written; // each stored mouse section, in order
    // Last, so it goes first: a field that had the focus may still commit as it goes.
    std::unique_ptr<MousePanel> panel;
};

QStringList noticesOf(const NotifierSpy& spy) {
    static const char* const names[] = {"success", "info", "warning", "error"};
    QStringList lines;
    for (const Notice& notice : spy.notices)
        lines << QString("%1: %2").arg(names[int(notice.severity)], notice.message);
    return lines;
}

} // namespace

class TestMousePanel : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredSection_data() {
        QTest::addColumn<QString>("stored"); // the mouse section; "null": nothing stored
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing stored")
            << "null"
            << QStringList{"enableClickEffect=on", "clickEffectType=Ripple enabled",
                           "scale.slider=1", "scale.field=1", "speed.slider=1", "speed.field=1",
                           "pointerHighlight=Off enabled",
                           "highlightColor=rgba(255,220,0,0.45)", "highlightRadius.slider=28",
                           "highlightRadius.field=28"};
        QTest::newRow("stored values")
            << R"j({"enableClickEffect": false, "clickEffectType": "rectStroke",
                   "scale": 2.5, "speed": 0.3, "pointerHighlight": "spotlight",
                   "highlightColor": "rgba(0,128,255,0.5)", "highlightRadius": 60})j"
            << QStringList{"enableClickEffect=off", "clickEffectType=Rect Stroke disabled",
                           "scale.slider=2.5", "scale.field=2.5", "speed.slider=0.3",
                           "speed.field=0.3", "pointerHighlight=Spotlight enabled",
                           "highlightColor=rgba(0,128,255,0.5)", "highlightRadius.slider=60",
                           "highlightRadius.field=60"};
        QTest::newRow("a highlight this build does not know shows as off")
            << R"j({"pointerHighlight": "laser", "highlightRadius": 200})j"
            << QStringList{"pointerHighlight=Off enabled", "highlightRadius.slider=80",
                           "highlightRadius.field=200"};
        QTest::newRow("switch not a boolean, empty type")
            << R"j({"enableClickEffect": null, "clickEffectType": ""})j"
            << QStringList{"enableClickEffect=off", "clickEffectType=Ripple disabled"};
        QTest::newRow("factors out of range are shown as stored in the field")
            << R"j({"scale": 9, "speed": 0.01})j"
            << QStringList{"scale.slider=5", "scale.field=9", "speed.slider=0.1",
                           "speed.field=0.01"};
    }
    void showsTheStoredSection() {
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        Fixture f(parse(stored));
        LogCapture log({"tovik.console"});
        f.open();
        for (const QString& pair : shown)
            QCOMPARE(f.shown(pair.section('=', 0, 0)), pair.section('=', 1));
        QVERIFY(f.notifier.notices.isEmpty());
        QCOMPARE(log.lines(), QStringList());
        QCOMPARE(f.memoryStore().saves, 0);
    }

    // The spotlight's shortcut, the tray or another page stores the section
    // through a model of its own: every control the panel shows follows.
    void followsAChangeStoredByAnotherRoute_data() {
        QTest::addColumn<QString>("change"); // the fields another route stores
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("spotlight by its shortcut")
            << R"j({"pointerHighlight": "spotlight"})j"
            << QStringList{"pointerHighlight=Spotlight enabled", "clickEffectType=Spiral enabled"};
        QTest::newRow("highlight off again")
            << R"j({"pointerHighlight": "off"})j" << QStringList{"pointerHighlight=Off enabled"};
        QTest::newRow("switch and type")
            << R"j({"enableClickEffect": false, "clickEffectType": "firework"})j"
            << QStringList{"enableClickEffect=off", "clickEffectType=Firework disabled"};
        QTest::newRow("factors")
            << R"j({"scale": 3, "speed": 1.5, "highlightRadius": 40})j"
            << QStringList{"scale.slider=3", "scale.field=3", "speed.slider=1.5",
                           "speed.field=1.5", "highlightRadius.slider=40",
                           "highlightRadius.field=40"};
        QTest::newRow("colour")
            << R"j({"highlightColor": "rgba(10,20,30,0.5)"})j"
            << QStringList{"highlightColor=rgba(10,20,30,0.5)"};
    }
    void followsAChangeStoredByAnotherRoute() {
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        Fixture f(parse(R"j({"enableClickEffect": true, "clickEffectType": "spiral",
                             "pointerHighlight": "halo"})j"));
        f.open();
        QCOMPARE(f.shown("pointerHighlight"), QStringLiteral("Halo enabled"));
        SettingsModel other(f.bus, f.stores);
        QVERIFY(other.store().updateSection("mouse", parse(change)));
        for (const QString& pair : shown)
            QCOMPARE(f.shown(pair.section('=', 0, 0)), pair.section('=', 1));
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void failedLoadKeepsTheInitialValues() {
        Fixture f(parse(kStored));
        f.stores.openError = "locked";
        LogCapture log({"tovik.console"});
        f.open();
        QCOMPARE(log.lines(), QStringList{"加载鼠标设置失败: locked"});
        QCOMPARE(noticesOf(f.notifier), QStringList{"error: Failed to load settings"});
        for (const QString& pair : {"enableClickEffect=on", "clickEffectType=Ripple enabled",
                                    "scale.field=1", "speed.slider=1"})
            QCOMPARE(f.shown(pair.section('=', 0, 0)), pair.section('=', 1));
    }

    // An effect this build does not know: the list shows none, the switch
    // stores itself alone and the file keeps the name; picking an effect
    // replaces it.
    void unknownEffectTypeStaysStored() {
        Json stored = parse(kStored);
        stored["clickEffectType"] = "confetti";
        Fixture f(stored);
        f.open();
        QCOMPARE(f.control<ChoiceBox>("clickEffectType")->currentIndex(), -1);
        f.act("click enableClickEffect");
        f.act("click enableClickEffect");
        Json expected = stored;
        QVERIFY2(sameJson(f.storedMouse(), expected), f.storedMouse().dump().c_str());
        QCOMPARE(f.memoryStore().saves, 2);
        f.act("pick clickEffectType 1");
        expected["clickEffectType"] = "firework";
        QVERIFY2(sameJson(f.storedMouse(), expected), f.storedMouse().dump().c_str());
        QCOMPARE(f.shown("clickEffectType"), QString("Firework enabled"));
    }

    // Each row starts from kStored with the panel open.
    void userActions_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("changes"); // members of the stored mouse section after
        QTest::addColumn<int>("saves");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("switch off")
            << QStringList{"click enableClickEffect"} << R"j({"enableClickEffect": false})j" << 1
            << QStringList{"success: Click effect disabled"}
            << QStringList{"enableClickEffect=off", "clickEffectType=Spiral disabled"};
        QTest::newRow("switch off and on: the type list follows, the type stays")
            << QStringList{"click enableClickEffect", "click enableClickEffect"}
            << R"j({"enableClickEffect": true})j" << 2
            << QStringList{"success: Click effect disabled", "success: Click effect enabled"}
            << QStringList{"enableClickEffect=on", "clickEffectType=Spiral enabled"};
        QTest::newRow("another effect")
            << QStringList{"pick clickEffectType 3"} << R"j({"clickEffectType": "circleStroke"})j"
            << 1 << QStringList{"success: Click effect changed to Circle Stroke"}
            << QStringList{"clickEffectType=Circle Stroke enabled"};
        QTest::newRow("the effect already chosen")
            << QStringList{"pick clickEffectType 2"} << "{}" << 0 << QStringList()
            << QStringList{"clickEffectType=Spiral enabled"};
        QTest::newRow("dragging stores on release only")
            << QStringList{"press scale 3", "move scale 4.2", "move scale 4"}
            << "{}" << 0 << QStringList() << QStringList{"scale.slider=4", "scale.field=4"};
        QTest::newRow("released after a drag")
            << QStringList{"press scale 3", "move scale 4", "release scale 4"}
            << R"j({"scale": 4})j" << 1 << QStringList{"success: Scale updated"}
            << QStringList{"scale.slider=4", "scale.field=4"};
        QTest::newRow("thumb clicked without moving stores the same value")
            << QStringList{"press speed 0.5", "release speed 0.5"} << "{}" << 1
            << QStringList{"success: Speed updated"}
            << QStringList{"speed.slider=0.5", "speed.field=0.5"};
        QTest::newRow("typing above the range shows the maximum at once")
            << QStringList{"type speed 7"} << "{}" << 0 << QStringList()
            << QStringList{"speed.field=5", "speed.slider=5"};
        QTest::newRow("leaving the field stores the clamped value")
            << QStringList{"type speed 7", "leave speed"} << R"j({"speed": 5})j" << 1
            << QStringList{"success: Speed updated"}
            << QStringList{"speed.field=5", "speed.slider=5"};
        QTest::newRow("a cleared field counts as 0 and so as 0.1")
            << QStringList{"type scale ", "leave scale"} << R"j({"scale": 0.1})j" << 1
            << QStringList{"success: Scale updated"}
            << QStringList{"scale.field=0.1", "scale.slider=0.1"};
        QTest::newRow("a number in range stays as typed while typing")
            << QStringList{"type scale 2."} << "{}" << 0 << QStringList()
            << QStringList{"scale.field=2.", "scale.slider=2"};
        QTest::newRow("Enter commits the typed number")
            << QStringList{"type scale 2.5", "enter scale"} << R"j({"scale": 2.5})j" << 1
            << QStringList{"success: Scale updated"}
            << QStringList{"scale.field=2.5", "scale.slider=2.5"};
        QTest::newRow("a text that is no number yet is ignored, the number shown again")
            << QStringList{"type scale .", "leave scale"} << "{}" << 0 << QStringList()
            << QStringList{"scale.field=2", "scale.slider=2"};
        QTest::newRow("letters are refused as they are typed")
            << QStringList{"type speed flkLL"} << "{}" << 0 << QStringList()
            << QStringList{"speed.field=0.5", "speed.slider=0.5"};
        QTest::newRow("a typed speed is stored when the panel is left")
            << QStringList{"type speed 3", "hide speed"} << R"j({"speed": 3})j" << 1
            << QStringList{"success: Speed updated"}
            << QStringList{"speed.field=3", "speed.slider=3"};
        QTest::newRow("a typed scale clamped and stored when the panel is left")
            << QStringList{"type scale 9", "hide scale"} << R"j({"scale": 5})j" << 1
            << QStringList{"success: Scale updated"}
            << QStringList{"scale.field=5", "scale.slider=5"};
        QTest::newRow("leaving the panel without an edit stores nothing")
            << QStringList{"hide scale"} << "{}" << 0 << QStringList()
            << QStringList{"scale.field=2", "speed.field=0.5"};
        QTest::newRow("a drag cut short by leaving the panel stores the value reached")
            << QStringList{"press scale 3", "move scale 4", "hide scale", "release scale 4.5"}
            << R"j({"scale": 4})j" << 1 << QStringList{"success: Scale updated"}
            << QStringList{"scale.slider=4", "scale.field=4"};
        QTest::newRow("the halo chosen")
            << QStringList{"pick pointerHighlight 1"} << R"j({"pointerHighlight": "halo"})j" << 1
            << QStringList{"success: Pointer highlight updated"}
            << QStringList{"pointerHighlight=Halo enabled"};
        QTest::newRow("a radius typed beyond its range is stored at its end")
            << QStringList{"type highlightRadius 500", "leave highlightRadius"}
            << R"j({"highlightRadius": 80})j" << 1
            << QStringList{"success: Highlight radius updated"}
            << QStringList{"highlightRadius.field=80", "highlightRadius.slider=80"};
        QTest::newRow("a radius is typed digit by digit")
            << QStringList{"type highlightRadius 40", "leave highlightRadius"}
            << R"j({"highlightRadius": 40})j" << 1
            << QStringList{"success: Highlight radius updated"}
            << QStringList{"highlightRadius.field=40", "highlightRadius.slider=40"};
        QTest::newRow("a radius below its range stays as typed until it is committed")
            << QStringList{"type highlightRadius 5"} << "{}" << 0 << QStringList()
            << QStringList{"highlightRadius.field=5", "highlightRadius.slider=12"};
        QTest::newRow("a radius below its range is stored at its end")
            << QStringList{"type highlightRadius 5", "enter highlightRadius"}
            << R"j({"highlightRadius": 12})j" << 1
            << QStringList{"success: Highlight radius updated"}
            << QStringList{"highlightRadius.field=12", "highlightRadius.slider=12"};
        QTest::newRow("a radius dragged is stored on release")
            << QStringList{"press highlightRadius 50", "move highlightRadius 40",
                           "release highlightRadius 40"}
            << R"j({"highlightRadius": 40})j" << 1
            << QStringList{"success: Highlight radius updated"}
            << QStringList{"highlightRadius.field=40", "highlightRadius.slider=40"};
        QTest::newRow("Escape ends a drag, storing the value reached")
            << QStringList{"press speed 3", "escape speed"}
            << R"j({"speed": 3})j" << 1 << QStringList{"success: Speed updated"}
            << QStringList{"speed.slider=3", "speed.field=3"};
    }
    void userActions() {
        QFETCH(QStringList, actions);
        QFETCH(QString, changes);
        QFETCH(int, saves);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, shown);
        Fixture f(parse(kStored));
        f.open();
        LogCapture log({"tovik.console"});

        for (const QString& action : actions)
            f.act(action);

        Json expected = parse(kStored);
        expected.update(parse(changes));
        QVERIFY2(sameJson(f.storedMouse(), expected), f.storedMouse().dump().c_str());
        QCOMPARE(f.memoryStore().saves, saves);
        QCOMPARE(int(f.written.size()), saves);
        QCOMPARE(noticesOf(f.notifier), notices);
        for (const QString& pair : shown)
            QCOMPARE(f.shown(pair.section('=', 0, 0)), pair.section('=', 1));
        QCOMPARE(log.lines(), QStringList());
    }

    // Each row starts from kStored with the panel open and a store that
    // cannot save (and keeps what it last saved).
    void saveFailures_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("switch: back to its previous position")
            << QStringList{"click enableClickEffect"}
            << QStringList{"enableClickEffect=on", "clickEffectType=Spiral enabled"};
        QTest::newRow("effect: the new choice stays")
            << QStringList{"pick clickEffectType 4"}
            << QStringList{"clickEffectType=Rect Stroke enabled"};
        QTest::newRow("scale from the field: the stored value again")
            << QStringList{"type scale 4", "leave scale"}
            << QStringList{"scale.field=2", "scale.slider=2"};
        QTest::newRow("speed from the slider: the stored value again")
            << QStringList{"press speed 3", "release speed 3"}
            << QStringList{"speed.field=0.5", "speed.slider=0.5"};
    }
    void saveFailures() {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, shown);
        Fixture f(parse(kStored));
        f.open();
        f.memoryStore().saveError = "disk full";
        f.memoryStore().rollBackFailedSave = true;
        LogCapture log({"tovik.console"});

        for (const QString& action : actions)
            f.act(action);

        QCOMPARE(log.lines(), QStringList{"保存设置失败: disk full"});
        QCOMPARE(noticesOf(f.notifier), QStringList{"error: Failed to save settings"});
        QVERIFY(f.written.empty());
        QVERIFY(sameJson(f.storedMouse(), parse(kStored)));
        for (const QString& pair : shown)
            QCOMPARE(f.shown(pair.section('=', 0, 0)), pair.section('=', 1));
    }

    // Each save carries the latest stored fields it does not change, except
    // that the switch and the effect each also write what the other shows.
    void savesCarryTheOtherStoredFields() {
        Fixture f(parse(kStored));
        f.open();
        f.memoryStore().values[kSettingsKey]["mouse"]["scale"] = 3; // another writer
        f.memoryStore().values[kSettingsKey]["mouse"]["clickEffectType"] = "firework";
        f.act("click enableClickEffect");
        QVERIFY(f.storedMouse()["scale"] == Json(3));
        QVERIFY(f.storedMouse()["clickEffectType"] == Json("spiral")); // as shown
        QVERIFY(f.storedMouse()["trail"] == Json(3));
    }
};

QTEST_MAIN(TestMousePanel)
#include "tst_mouse_panel.moc"
