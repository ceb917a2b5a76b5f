// The Keyboard panel over the real settings store on an in-memory store: what
// it shows from the stored section, what each control stores and with which
// "preview" flag, the scale's clamping, and what a failed read or write
// leaves on screen, in the log and in the message area.

#include "fakes/LogCapture.h"
#include "fakes/PanelHost.h"

#include "app/commands/StoreCommands.h"
#include "pages/shared/BusStoreService.h"

#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/colour/ColourPicker.h"
#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/KeyboardPanel.h"
#include "core/bus/BusNames.h"

#include <QLabel>
#include <QPushButton>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {

// Every field differs from its default, so a write that loses one shows.
const Json kStoredKeyboard = {{"enableKeyboardEcho", true},
                              {"enableClickEcho", true},
                              {"preview", true},
                              {"scale", 1.5},
                              {"fgColor", "rgba(1,2,3,0.4)"},
                              {"bgColor", "rgba(9,8,7,0.2)"},
                              {"offsetX", 7},
                              {"offsetY", -3},
                              {"echoStyle", "history"},
                              {"historySeconds", 4},
                              {"labelStyle", "keycaps"},
                              {"onlyShortcuts", true},
                              {"enableWheelEcho", true},
                              {"pauseEchoShortcut", "Ctrl+Alt+P"},
                              {"excludedApps", Json::array({"KeePassXC", "my-prompt"})},
                              {"echoMonitors", "primary"},
                              {"echoPosition", "top"}};

struct Fixture : PanelHost {
    // `keyboard`: the stored keyboard section, or nothing stored.
    explicit Fixture(const Json& keyboard = kStoredKeyboard) {
        catalogue.setLanguage("en-US");
        if (!keyboard.is_null())
            memoryStore().values[kSettingsKey] = Json{{"keyboard", keyboard}};
        bus.listenApp("keyboard-settings-updated", &listener,
                      [this](const Json& payload) { written.push_back(payload); });
    }

    Json storedKeyboard() { return memoryStore().values[kSettingsKey]["keyboard"]; }

    KeyboardPanel* open() {
        panel = std::make_unique<KeyboardPanel>(ctx);
        panel->resize(700, 600);
        panel->show();
        return panel.get();
    }

    template <class T> T* control(const QString& name) {
        T* found = panel->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // What a control shows, as text.
    QString shown(const QString& name) {
        QObject* object = panel->findChild<QObject*>(name);
        if (auto* field = qobject_cast<NumberField*>(object))
            return field->text();
        if (auto* slider = qobject_cast<ValueSlider*>(object))
            return QString::number(slider->value());
        if (auto* button = qobject_cast<ColourButton*>(object))
            return button->colourText();
        if (auto* toggle = qobject_cast<ToggleSwitch*>(object))
            return toggle->isChecked() ? "on" : "off";
        qFatal("no control %s", qPrintable(name));
    }

    // One user action, "<verb> <control> [<argument>]":
    //   type:    the field's text replaced by typing the argument
    //   enter:   the argument put in the field, then Enter (a commit only)
    //   leave:   the field loses the focus to another field (a commit only)
    //   drag:    the slider moved to the argument by the user
    //   release: the slider let go at the argument
    //   pick:    the colour button's picker opened and a preset clicked
    //   close:   the colour button's picker opened and closed
    //   click:   the switch clicked
    //   press:   the slider pressed by the mouse at the argument, not let go
    //   hold:    the slider's Right key pressed, not let go
    //   escape:  Escape on the slider
    //   hide:    the panel hidden (its tab left, its window closed)
    void act(const QString& action) {
        const QStringList words = action.split(' ');
        const QString& verb = words[0];
        const QString name = "keyboard." + words[1];
        const QString argument = words.value(2);
        // An offset's field is named after its slider.
        const auto numberField = [&] {
            auto* field = panel->findChild<NumberField*>(name);
            return field ? field : control<NumberField>(name + ".field");
        };
        if (verb == "type") {
            auto* field = numberField();
            field->selectAll();
            if (argument.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, argument);
        } else if (verb == "enter") {
            auto* field = numberField();
            field->setText(argument);
            QTest::keyClick(field, Qt::Key_Return);
        } else if (verb == "leave") {
            auto* field = numberField();
            field->setText(argument);
            emit field->committed(field->number());
        } else if (verb == "drag") {
            // As the slider does: the thumb moves, then the change is reported.
            auto* slider = control<ValueSlider>(name);
            slider->setValue(argument.toDouble());
            emit slider->valueChanged(slider->value());
        } else if (verb == "release") {
            emit control<ValueSlider>(name)->released(argument.toDouble());
        } else if (verb == "pick" || verb == "close") {
            auto* button = control<ColourButton>(name);
            QTest::mouseClick(button, Qt::LeftButton);
            ColourPicker* picker = button->picker();
            if (!picker)
                qFatal("no picker opened");
            if (verb == "pick")
                QTest::mouseClick(picker->findChild<QWidget*>("colourPicker.preset." + argument),
                                  Qt::LeftButton);
            picker->close();
        } else if (verb == "click") {
            QTest::mouseClick(control<ToggleSwitch>(name), Qt::LeftButton);
        } else if (verb == "press") {
            auto* slider = control<ValueSlider>(name);
            const double fraction = (argument.toDouble() - slider->minimum()) /
                                    (slider->maximum() - slider->minimum());
            QTest::mousePress(slider, Qt::LeftButton, {},
                              {10 + qRound(fraction * (slider->width() - 20)),
                               slider->height() / 2});
        } else if (verb == "hold") {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(control<ValueSlider>(name), &press);
        } else if (verb == "escape") {
            QTest::keyClick(control<ValueSlider>(name), Qt::Key_Escape);
        } else if (verb == "hide") {
            panel->hide();
        } else {
            qFatal("unknown action %s", qPrintable(action));
        }
    }

    QObject listener;
    std::vector<Json> written; // each stored keyboard section, in order
    // Last, so it goes first: a value being edited is committed as it goes.
    std::unique_ptr<KeyboardPanel> panel;
};

Json parse(const QString& text) {
    return Json::parse(text.toStdString());
}

// The host's side of the store commands, over memory, noting each command a
// page sends it: every store command opens the store by its name first.
class CountingStoreService : public StoreService {
public:
    class Store : public KeyValueStore {
    public:
        explicit Store(QStringList& commands) : m_commands(commands) {}
        std::optional<Json> get(const QString& key) const override {
            m_commands << "get";
            return m_memory.get(key);
        }
        void set(const QString& key, Json value) override {
            m_commands << "set";
            m_memory.set(key, std::move(value));
        }
        Status save() override {
            m_commands << "save";
            return m_memory.save();
        }

    private:
        QStringList& m_commands;
        MemoryStore m_memory;
    };

    Result<KeyValueStore*> open(const QString&) override { return &m_store; }

    QStringList commands; // "get", "set", "save", in order
private:
    Store m_store{commands};
};

QString dump(const Json& json) {
    return QString::fromStdString(json.dump());
}

QStringList entries(Fixture& f) {
    QStringList names;
    for (auto* label : f.panel->findChildren<QLabel*>("keyboard.excludedApps.entry"))
        names << label->text();
    return names;
}

} // namespace

class TestKeyboardPanel : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredSection_data() {
        QTest::addColumn<QString>("stored"); // the keyboard section; "null": nothing stored
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing stored") << "null" << QStringList{"enableKeyboardEcho=on",
                                                                 "enableClickEcho=on",
                                                                 "scale=1",
                                                                 "offsetX=0",
                                                                 "offsetX.field=0",
                                                                 "offsetY=0",
                                                                 "offsetY.field=0",
                                                                 "fgColor=rgba(190,255,255,1.0)",
                                                                 "bgColor=rgba(0,0,0,0.5)"};
        QTest::newRow("stored values")
            << R"j({"enableKeyboardEcho": false, "enableClickEcho": false, "scale": 2.5,
                   "offsetX": -12, "offsetY": 150, "fgColor": "#fff", "bgColor": "rgb(1 2 3)"})j"
            << QStringList{"enableKeyboardEcho=off",
                           "enableClickEcho=off",
                           "scale=2.5",
                           "offsetX=-12",
                           "offsetX.field=-12",
                           "offsetY=150",
                           "offsetY.field=150",
                           "fgColor=#fff",
                           "bgColor=rgb(1 2 3)"};
        QTest::newRow("unusable fields fall back to the panel's own")
            << R"j({"enableKeyboardEcho": "yes", "scale": "big", "offsetX": null,
                   "fgColor": 5, "bgColor": false})j"
            << QStringList{"enableKeyboardEcho=on", "scale=1", "offsetX=0",
                           "fgColor=rgba(210,220,255,1.0)", "bgColor=rgba(0,0,0,0.5)"};
        QTest::newRow("offset beyond the slider")
            << R"j({"offsetY": 500})j" << QStringList{"offsetY=200", "offsetY.field=500"};
    }
    void showsTheStoredSection() {
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        Fixture f(parse(stored));
        f.open();
        for (const QString& expected : shown) {
            const QStringList pair = expected.split('=');
            QCOMPARE(f.shown("keyboard." + pair[0]), pair[1]);
        }
        QVERIFY(f.notifier.notices.isEmpty());
        QVERIFY(f.written.empty()); // opening writes nothing
    }

    // The tray, the pause shortcut or another page stores the section through
    // a model of its own: the controls follow.
    void followsAChangeStoredByAnotherRoute_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("echo switched off")
            << R"j({"enableKeyboardEcho": false, "enableClickEcho": false})j"
            << QStringList{"enableKeyboardEcho=off", "enableClickEcho=off"};
        QTest::newRow("numbers")
            << R"j({"scale": 2, "offsetX": 40, "offsetY": -30})j"
            << QStringList{"scale=2", "offsetX=40", "offsetX.field=40", "offsetY=-30",
                           "offsetY.field=-30"};
        QTest::newRow("colours")
            << R"j({"fgColor": "rgba(1,2,3,1)", "bgColor": "rgba(4,5,6,0.5)"})j"
            << QStringList{"fgColor=rgba(1,2,3,1)", "bgColor=rgba(4,5,6,0.5)"};
    }
    void followsAChangeStoredByAnotherRoute() {
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        Fixture f(parse(R"j({"enableKeyboardEcho": true, "enableClickEcho": true, "scale": 1,
                             "offsetX": 0, "offsetY": 0})j"));
        f.open();
        SettingsModel other(f.bus, f.stores);
        QVERIFY(other.store().updateSection("keyboard", parse(change)));
        for (const QString& expected : shown) {
            const QStringList pair = expected.split('=');
            QCOMPARE(f.shown("keyboard." + pair[0]), pair[1]);
        }
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void rowsInOrderWithTheirLabels() {
        Fixture f;
        f.open();
        const QStringList names = {"keyboard.enableKeyboardEcho",
                                   "keyboard.enableClickEcho",
                                   "keyboard.scale",
                                   "keyboard.offsetX",
                                   "keyboard.offsetY",
                                   "keyboard.fgColor",
                                   "keyboard.bgColor"};
        int previousY = -1;
        for (const QString& name : names) {
            auto* control = f.control<QWidget>(name);
            const int y = control->mapTo(f.panel.get(), QPoint()).y();
            QVERIFY2(y > previousY, qPrintable(name));
            previousY = y;
        }
        QCOMPARE(f.control<ColourButton>("keyboard.fgColor")->size(), QSize(128, 48));
        // Each offset row: slider, then its field, on one line; the slider is the wider.
        for (const char* offset : {"keyboard.offsetX", "keyboard.offsetY"}) {
            auto* slider = f.control<ValueSlider>(offset);
            auto* field = f.control<NumberField>(QString(offset) + ".field");
            QVERIFY(slider->mapTo(f.panel.get(), QPoint()).x() <
                    field->mapTo(f.panel.get(), QPoint()).x());
            QVERIFY(slider->width() > 2 * field->width());
            QCOMPARE(slider->minimum(), -200.0);
            QCOMPARE(slider->maximum(), 200.0);
            QCOMPARE(slider->step(), 1.0);
        }
        QVERIFY(f.panel->findChildren<ValueSlider*>().size() == 2); // none for the scale
    }

    // Each source of a change: how many writes, what the last one stored over
    // the stored section, what the panel shows afterwards and which message.
    void writes_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("changes"); // applied to kStoredKeyboard
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("notice"); // message key; empty: none

        QTest::newRow("scale typed") << "type scale 2" << 1 << R"j({"scale": 2, "preview": true})j"
                                     << QStringList{"scale=2"} << "";
        QTest::newRow("scale typed below")
            << "type scale 0.2" << 3 << R"j({"scale": 0.5, "preview": true})j"
            << QStringList{"scale=0.2"} << "";
        QTest::newRow("scale typed above")
            << "type scale 4" << 1 << R"j({"scale": 3, "preview": true})j" << QStringList{"scale=4"}
            << "";
        QTest::newRow("scale cleared")
            << "type scale" << 1 << R"j({"scale": 0.5, "preview": true})j" << QStringList{"scale="}
            << "";
        QTest::newRow("scale: letters refused")
            << "type scale x" << 0 << "{}" << QStringList{"scale=1.5"} << "";
        QTest::newRow("scale committed below")
            << "enter scale 0.2" << 1 << R"j({"scale": 0.5, "preview": false})j"
            << QStringList{"scale=0.5"} << "";
        QTest::newRow("scale committed above")
            << "leave scale 4" << 1 << R"j({"scale": 3, "preview": false})j"
            << QStringList{"scale=3"} << "";
        QTest::newRow("scale committed empty")
            << "leave scale" << 1 << R"j({"scale": 0.5, "preview": false})j"
            << QStringList{"scale=0.5"} << "";
        QTest::newRow("scale committed unreadable")
            << "leave scale abc" << 0 << "{}" << QStringList{} << "";
        QTest::newRow("offset dragged")
            << "drag offsetX 30" << 1 << R"j({"offsetX": 30, "preview": true})j"
            << QStringList{"offsetX=30", "offsetX.field=30"} << "";
        QTest::newRow("offset released")
            << "release offsetX 30" << 1 << R"j({"offsetX": 30, "preview": false})j"
            << QStringList{"offsetX=30", "offsetX.field=30"} << "";
        QTest::newRow("offset released unchanged")
            << "release offsetX 7" << 1 << R"j({"offsetX": 7, "preview": false})j"
            << QStringList{"offsetX=7"} << "";
        QTest::newRow("offset typed beyond the range")
            << "type offsetY 500" << 3 << R"j({"offsetY": 500, "preview": true})j"
            << QStringList{"offsetY=200", "offsetY.field=500"} << "";
        QTest::newRow("offset typed negative")
            << "type offsetY -250" << 3 << R"j({"offsetY": -250, "preview": true})j"
            << QStringList{"offsetY=-200", "offsetY.field=-250"} << "";
        QTest::newRow("offset committed beyond the range")
            << "enter offsetY 500" << 1 << R"j({"offsetY": 500, "preview": false})j"
            << QStringList{"offsetY=200", "offsetY.field=500"} << "";
        QTest::newRow("offset field left")
            << "leave offsetX -20" << 1 << R"j({"offsetX": -20, "preview": false})j"
            << QStringList{"offsetX=-20"} << "";
        QTest::newRow("text colour preset: live, then closed")
            << "pick fgColor #000000" << 2 << R"j({"fgColor": "rgba(0,0,0,1)", "preview": false})j"
            << QStringList{"fgColor=rgba(0,0,0,1)"} << "keyboard.messages.fgColorUpdated";
        QTest::newRow("background preset: live, then closed")
            << "pick bgColor #4A90E2" << 2
            << R"j({"bgColor": "rgba(74,144,226,1)", "preview": false})j"
            << QStringList{"bgColor=rgba(74,144,226,1)"} << "keyboard.messages.bgColorUpdated";
        QTest::newRow("text picker closed unchanged")
            << "close fgColor" << 1 << R"j({"fgColor": "rgba(1,2,3,0.4)", "preview": false})j"
            << QStringList{"fgColor=rgba(1,2,3,0.4)"} << "keyboard.messages.fgColorUpdated";
        QTest::newRow("background picker closed unchanged")
            << "close bgColor" << 1 << R"j({"bgColor": "rgba(9,8,7,0.2)", "preview": false})j"
            << QStringList{} << "keyboard.messages.bgColorUpdated";
        QTest::newRow("key echo off: that field only")
            << "click enableKeyboardEcho" << 1 << R"j({"enableKeyboardEcho": false})j"
            << QStringList{"enableKeyboardEcho=off"} << "keyboard.messages.keyboardDisabled";
        QTest::newRow("click echo off")
            << "click enableClickEcho" << 1 << R"j({"enableClickEcho": false})j"
            << QStringList{"enableClickEcho=off"} << "keyboard.messages.clickDisabled";
    }
    void writes() {
        QFETCH(QString, action);
        QFETCH(int, writes);
        QFETCH(QString, changes);
        QFETCH(QStringList, shown);
        QFETCH(QString, notice);
        Fixture f;
        f.open();
        LogCapture log({"tovik.console"});

        f.act(action);

        QCOMPARE(int(f.written.size()), writes);
        Json expected = kStoredKeyboard;
        expected.update(parse(changes));
        QCOMPARE(dump(f.storedKeyboard()), dump(expected));
        if (writes > 0)
            QCOMPARE(dump(f.written.back()), dump(expected));
        for (const QString& pair : shown) {
            const QString name = pair.section('=', 0, 0);
            QCOMPARE(f.shown("keyboard." + name), pair.section('=', 1));
        }
        const QList<Notice> notices =
            notice.isEmpty() ? QList<Notice>()
                             : QList<Notice>{{f.catalogue.translate(notice), Severity::Success}};
        QCOMPARE(f.notifier.notices, notices);
        QCOMPARE(log.lines(), QStringList());
    }

    // A value being typed, dragged or stepped is committed however the panel
    // is left, so that the sample bubble does not outlive the editing: the
    // section is stored with the value shown and "preview" cleared, once.
    void leavingCommitsAndEndsThePreview_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("control"); // shows the value to be stored
        QTest::addColumn<int>("writes");
        QTest::newRow("typed Y offset, panel left") << QStringList{"type offsetY 3", "hide offsetY"}
                                                    << "offsetY.field" << 2;
        QTest::newRow("typed scale, panel left")
            << QStringList{"type scale 2", "hide scale"} << "scale" << 2;
        QTest::newRow("X offset dragged, panel left")
            << QStringList{"press offsetX 30", "hide offsetX"} << "offsetX" << 2;
        QTest::newRow("X offset dragged, Escape")
            << QStringList{"press offsetX -40", "escape offsetX"} << "offsetX" << 2;
        QTest::newRow("Y offset stepped by a held key, panel left")
            << QStringList{"hold offsetY", "hide offsetY"} << "offsetY" << 2;
        QTest::newRow("a previewed number typed away to a lone minus, panel left")
            << QStringList{"type offsetY -5", "type offsetY -", "hide offsetY"} << "offsetY.field"
            << 2;
    }
    void leavingCommitsAndEndsThePreview() {
        QFETCH(QStringList, actions);
        QFETCH(QString, control);
        QFETCH(int, writes);
        Fixture f;
        f.open();
        LogCapture log({"tovik.console"});

        for (const QString& action : actions)
            f.act(action);

        QCOMPARE(int(f.written.size()), writes);
        QVERIFY(f.written.front()["preview"] == Json(true));
        const Json stored = f.storedKeyboard();
        QVERIFY2(stored["preview"] == Json(false), stored.dump().c_str());
        QCOMPARE(dump(f.written.back()), dump(stored));
        const QString key = control.section('.', 0, 0).toLatin1();
        QCOMPARE(QString::number(stored[key.toStdString()].get<double>()),
                 f.shown("keyboard." + control));
        QVERIFY(f.notifier.notices.isEmpty());
        QCOMPARE(log.lines(), QStringList());
    }

    // Leaving the panel with nothing being edited writes nothing.
    void leavingWithoutAnEditWritesNothing() {
        Fixture f;
        f.open();
        f.act("type offsetY 4");
        f.act("leave offsetY 4");
        QCOMPARE(int(f.written.size()), 2);
        f.act("hide offsetY");
        QCOMPARE(int(f.written.size()), 2);
        QVERIFY(f.storedKeyboard()["preview"] == Json(false));
    }

    // Every write starts from the section as stored now, not as first read.
    // The echo's options: the stored values shown (an unknown one as the
    // default), and each change stored alone over the section.
    void echoOptions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("stored"); // as JSON
        QTest::addColumn<QString>("notice");
        QTest::newRow("held style") << "pick echoStyle 0" << "echoStyle" << R"("held")"
                                    << "keyboard.messages.echoStyleUpdated";
        QTest::newRow("names") << "pick labelStyle 0" << "labelStyle" << R"("names")"
                               << "keyboard.messages.labelStyleUpdated";
        QTest::newRow("typed text") << "pick labelStyle 2" << "labelStyle" << R"("text")"
                                    << "keyboard.messages.labelStyleUpdated";
        QTest::newRow("every monitor") << "pick echoMonitors 0" << "echoMonitors" << R"("all")"
                                       << "keyboard.messages.echoMonitorsUpdated";
        QTest::newRow("pointer's monitor")
            << "pick echoMonitors 1" << "echoMonitors" << R"("pointer")"
            << "keyboard.messages.echoMonitorsUpdated";
        QTest::newRow("at the bottom") << "pick echoPosition 0" << "echoPosition"
                                       << R"("bottom")" << "keyboard.messages.echoPositionUpdated";
        QTest::newRow("beside the pointer")
            << "pick echoPosition 2" << "echoPosition" << R"("pointer")"
            << "keyboard.messages.echoPositionUpdated";
        QTest::newRow("history time") << "type historySeconds 6" << "historySeconds" << "6"
                                      << "";
        QTest::newRow("history time beyond") << "type historySeconds 60" << "historySeconds"
                                             << "10" << "";
        QTest::newRow("every key") << "click onlyShortcuts" << "onlyShortcuts" << "false"
                                   << "keyboard.messages.onlyShortcutsDisabled";
        QTest::newRow("no wheel") << "click enableWheelEcho" << "enableWheelEcho" << "false"
                                  << "keyboard.messages.wheelDisabled";
    }
    void echoOptions() {
        QFETCH(QString, action);
        QFETCH(QString, member);
        QFETCH(QString, stored);
        QFETCH(QString, notice);
        Fixture f;
        f.open();
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoStyle")->currentIndex(), 1);
        QCOMPARE(f.control<ChoiceBox>("keyboard.labelStyle")->currentIndex(), 1);
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoMonitors")->currentIndex(), 2);
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoPosition")->currentIndex(), 1);
        QCOMPARE(f.shown("keyboard.historySeconds"), QString("4"));
        QCOMPARE(f.shown("keyboard.onlyShortcuts"), QString("on"));
        QCOMPARE(f.shown("keyboard.enableWheelEcho"), QString("on"));

        const QStringList words = action.split(' ');
        const QString name = "keyboard." + words[1];
        if (words[0] == "pick") {
            auto* box = f.control<ChoiceBox>(name);
            box->showPopup();
            QAbstractItemView* list = box->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            list->setCurrentIndex(box->model()->index(words[2].toInt(), 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else if (words[0] == "type") {
            auto* field = f.control<NumberField>(name);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, words[2]);
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            QTest::mouseClick(f.control<ToggleSwitch>(name), Qt::LeftButton);
        }
        Json expected = kStoredKeyboard;
        expected[member.toStdString()] = Json::parse(stored.toStdString());
        QCOMPARE(dump(f.storedKeyboard()), dump(expected));
        QCOMPARE(f.written.size(), size_t(1));
        if (!notice.isEmpty())
            QCOMPARE(f.notifier.notices.size(), 1);
    }

    // Beside the pointer the bubble goes where the pointer is, so the
    // offsets do nothing: their rows are off while that is chosen.
    void offsetsAreOffBesideThePointer() {
        const auto pick = [](Fixture& f, int index) {
            auto* box = f.control<ChoiceBox>("keyboard.echoPosition");
            box->showPopup();
            QAbstractItemView* list = box->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            list->setCurrentIndex(box->model()->index(index, 0));
            QTest::keyClick(list, Qt::Key_Return);
        };
        const auto offsetsOn = [](Fixture& f) {
            const bool x = f.control<NumberField>("keyboard.offsetX.field")->isEnabled();
            const bool y = f.control<ValueSlider>("keyboard.offsetY")->isEnabled();
            if (x != y)
                qFatal("the two offsets disagree");
            return x;
        };
        Fixture f; // the bubble at the top
        f.open();
        QVERIFY(offsetsOn(f));
        pick(f, 2);
        QVERIFY(f.storedKeyboard()["echoPosition"] == "pointer");
        QVERIFY(!offsetsOn(f));
        pick(f, 0);
        QVERIFY(offsetsOn(f));

        Json keyboard = kStoredKeyboard;
        keyboard["echoPosition"] = "pointer";
        Fixture stored(keyboard);
        stored.open();
        QVERIFY(!offsetsOn(stored));
    }

    // The label styles in the order of their stored names, in the page's language.
    void labelStylesListed() {
        Fixture f;
        f.open();
        const auto* box = f.control<ChoiceBox>("keyboard.labelStyle");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        QCOMPARE(items, QStringList({"Key names", "Key caps", "Typed text"}));
    }

    void unknownStylesShowTheDefaults() {
        Json keyboard = kStoredKeyboard;
        keyboard["echoStyle"] = "stream";
        keyboard["labelStyle"] = 3;
        keyboard["echoMonitors"] = "everywhere";
        keyboard["echoPosition"] = "middle";
        Fixture f(keyboard);
        f.open();
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoStyle")->currentIndex(), 0);
        QCOMPARE(f.control<ChoiceBox>("keyboard.labelStyle")->currentIndex(), 0);
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoMonitors")->currentIndex(), 0);
        QCOMPARE(f.control<ChoiceBox>("keyboard.echoPosition")->currentIndex(), 0);
    }

    void writesOverWhatIsStoredNow() {
        Fixture f;
        f.open();
        f.memoryStore().values[kSettingsKey]["keyboard"]["bgColor"] = "rgba(5,5,5,1)";
        f.memoryStore().values[kSettingsKey]["keyboard"]["extra"] = 1;
        f.act("release offsetX 12");
        Json expected = kStoredKeyboard;
        expected["bgColor"] = "rgba(5,5,5,1)";
        expected["extra"] = 1;
        expected["offsetX"] = 12;
        expected["preview"] = false;
        QCOMPARE(dump(f.storedKeyboard()), dump(expected));
    }

    // A drag writes every step live and the release commits the last one.
    void dragThenRelease() {
        Fixture f;
        f.open();
        for (const char* action :
             {"drag offsetX 8", "drag offsetX 9", "drag offsetX 10", "release offsetX 10"})
            f.act(action);
        QCOMPARE(int(f.written.size()), 4);
        const auto at = [&](int i) {
            return std::pair(f.written[i]["offsetX"].get<double>(),
                             f.written[i]["preview"].get<bool>());
        };
        QCOMPARE(at(0), std::pair(8.0, true));
        QCOMPARE(at(1), std::pair(9.0, true));
        QCOMPARE(at(2), std::pair(10.0, true));
        QCOMPARE(at(3), std::pair(10.0, false));
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void loadFailureShowsInitialValues() {
        Fixture f;
        f.stores.openError = "disk gone";
        LogCapture log({"tovik.console"});
        f.open();
        QCOMPARE(log.lines(), QStringList{"加载键盘设置失败: disk gone"});
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{
                     {f.catalogue.translate("keyboard.messages.loadFailed"), Severity::Error}}));
        for (const QString& expected :
             {"enableKeyboardEcho=on", "enableClickEcho=on", "scale=1", "offsetX=0",
              "offsetY.field=0", "fgColor=rgba(210,220,255,1.0)", "bgColor=rgba(0,0,0,0.5)"}) {
            QCOMPARE(f.shown("keyboard." + expected.section('=', 0, 0)), expected.section('=', 1));
        }

        // With the store still unreadable a commit ends silently.
        log.clear();
        f.notifier.notices.clear();
        f.act("release offsetX 40");
        f.act("enter scale 2");
        QCOMPARE(log.lines(), QStringList());
        QVERIFY(f.notifier.notices.isEmpty());
        QVERIFY(f.written.empty());
    }

    // Writes that fail: the log line, the message, and what stays shown.
    void writeFailures_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<bool>("saveFailedMessage");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("key echo") << "click enableKeyboardEcho"
                                  << "保存设置失败: full" << true
                                  << QStringList{"enableKeyboardEcho=on"};
        QTest::newRow("click echo")
            << "click enableClickEcho"
            << "保存设置失败: full" << true << QStringList{"enableClickEcho=on"};
        QTest::newRow("live scale") << "type scale 2"
                                    << "更新预览失败: full" << false << QStringList{"scale=2"};
        QTest::newRow("live offset")
            << "drag offsetX 50"
            << "更新预览失败: full" << false << QStringList{"offsetX=50", "offsetX.field=50"};
        QTest::newRow("committed scale: the stored value again")
            << "enter scale 2"
            << "保存设置失败: full" << true << QStringList{"scale=1.5"};
        QTest::newRow("released offset: the stored value again")
            << "release offsetX 50"
            << "保存设置失败: full" << true << QStringList{"offsetX=7", "offsetX.field=7"};
        QTest::newRow("committed offset field: the stored value again")
            << "enter offsetY 90"
            << "保存设置失败: full" << true << QStringList{"offsetY=-3", "offsetY.field=-3"};
    }
    void writeFailures() {
        QFETCH(QString, action);
        QFETCH(QString, logLine);
        QFETCH(bool, saveFailedMessage);
        QFETCH(QStringList, shown);
        Fixture f;
        f.open();
        f.memoryStore().saveError = "full";
        LogCapture log({"tovik.console"});

        f.act(action);

        QCOMPARE(log.lines(), QStringList{logLine});
        const QList<Notice> notices =
            saveFailedMessage
                ? QList<Notice>{{f.catalogue.translate("keyboard.messages.saveFailed"),
                                 Severity::Error}}
                : QList<Notice>();
        QCOMPARE(f.notifier.notices, notices);
        for (const QString& pair : shown)
            QCOMPARE(f.shown("keyboard." + pair.section('=', 0, 0)), pair.section('=', 1));
        QVERIFY(f.written.empty());
    }

    // What one movement in the colour picker costs the settings page: one
    // read of the record and one write (set, then save, which the host's store
    // spaces out on its own), and one event to the boards.
    void oneUpdatePerColourMove() {
        HostBus bus;
        CountingStoreService host;
        registerStoreCommands(bus, host);
        BusStoreService stores(bus);
        SettingsModel settings(bus, stores);
        Catalogue catalogue;
        catalogue.setLanguage("en-US");
        NotifierSpy notifier;
        PlatformInfo platform{bus};
        PanelContext ctx{bus, settings, catalogue, notifier, platform};
        QObject listener;
        int events = 0;
        bus.listenApp("keyboard-settings-updated", &listener, [&](const Json&) { ++events; });
        KeyboardPanel panel(ctx);
        panel.resize(700, 600);
        panel.show();
        auto* button = panel.findChild<ColourButton*>("keyboard.fgColor");
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* area = button->picker()->findChild<QWidget*>("colourPicker.area");
        QVERIFY(area);
        QSignalSpy moves(button, &ColourButton::colourEdited);
        host.commands.clear();

        QTest::mousePress(area, Qt::LeftButton, {}, {5, 5});
        for (int step = 1; step <= 10; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(5 + 9 * step, 5 + 7 * step),
                             area->mapToGlobal(QPointF(5 + 9 * step, 5 + 7 * step)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &move);
        }

        QVERIFY(moves.size() >= 10);
        QStringList perMove;
        for (int i = 0; i < moves.size(); ++i)
            perMove << "get"
                    << "set"
                    << "save";
        QCOMPARE(host.commands, perMove);
        QCOMPARE(events, int(moves.size()));
        qInfo("store commands per colour move: %.1f",
              double(host.commands.size()) / double(moves.size()));
        QTest::mouseRelease(area, Qt::LeftButton, {}, {95, 75});
        button->picker()->close();
    }

    // The colour keeps its new value whichever write fails.
    void colourWriteFailures_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("liveLog");
        QTest::addColumn<QString>("closeLog");
        QTest::newRow("text") << "fgColor"
                              << "更新字体颜色失败: full"
                              << "保存字体颜色失败: full";
        QTest::newRow("background") << "bgColor"
                                    << "更新背景颜色失败: full"
                                    << "保存背景颜色失败: full";
    }
    void colourWriteFailures() {
        QFETCH(QString, colour);
        QFETCH(QString, liveLog);
        QFETCH(QString, closeLog);
        Fixture f;
        f.open();
        f.memoryStore().saveError = "full";
        LogCapture log({"tovik.console"});

        f.act("pick " + colour + " #000000");

        QCOMPARE(log.lines(), (QStringList{liveLog, closeLog}));
        QCOMPARE(f.notifier.notices,
                 (QList<Notice>{
                     {f.catalogue.translate("keyboard.messages.saveFailed"), Severity::Error}}));
        QCOMPARE(f.shown("keyboard." + colour), "rgba(0,0,0,1)");
        QVERIFY(f.written.empty());
    }

    // --- excluded applications ----------------------------------------------------------

    // The list as stored, one line each, with its remove button; the add
    // button asks the host for the application focused before and stores it
    // at the end; removing stores the rest. A name already there, in any
    // case, is not added again; no application to add says so.
    void excludedAppsAreAddedAndRemoved_data() {
        QTest::addColumn<QString>("lastForeign"); // the host's answer; empty: null
        QTest::addColumn<QString>("action");      // "add" or "remove <name>"
        QTest::addColumn<QStringList>("stored");  // the list afterwards
        QTest::addColumn<QString>("notice");      // a catalogue key, or empty
        QTest::newRow("add") << "Gcr-prompter" << "add"
                             << QStringList{"KeePassXC", "my-prompt", "Gcr-prompter"}
                             << "keyboard.messages.excludedAppsUpdated";
        QTest::newRow("add one already there") << "keepassxc" << "add"
                                               << QStringList{"KeePassXC", "my-prompt"} << "";
        QTest::newRow("nothing to add") << "" << "add" << QStringList{"KeePassXC", "my-prompt"}
                                        << "keyboard.messages.noForeignApp";
        QTest::newRow("remove the first") << "" << "remove KeePassXC"
                                          << QStringList{"my-prompt"}
                                          << "keyboard.messages.excludedAppsUpdated";
        QTest::newRow("remove the last") << "" << "remove my-prompt"
                                         << QStringList{"KeePassXC"}
                                         << "keyboard.messages.excludedAppsUpdated";
    }
    void excludedAppsAreAddedAndRemoved() {
        QFETCH(QString, lastForeign);
        QFETCH(QString, action);
        QFETCH(QStringList, stored);
        QFETCH(QString, notice);
        Fixture f;
        int asked = 0;
        f.bus.registerCommand(commands::lastForeignApp, {}, [&]() -> std::optional<QString> {
            ++asked;
            if (lastForeign.isEmpty())
                return std::nullopt;
            return lastForeign;
        });
        f.open();
        QCOMPARE(entries(f), (QStringList{"KeePassXC", "my-prompt"}));

        if (action == "add") {
            QTest::mouseClick(f.control<QPushButton>("keyboard.excludedApps.add"), Qt::LeftButton);
            QCOMPARE(asked, 1);
        } else {
            const QString name = action.section(' ', 1);
            QPushButton* remove = nullptr;
            for (auto* button : f.panel->findChildren<QPushButton*>("keyboard.excludedApps.remove"))
                if (button->accessibleDescription() == name)
                    remove = button;
            QVERIFY(remove);
            QTest::mouseClick(remove, Qt::LeftButton);
            QCOMPARE(asked, 0);
        }
        QStringList storedNow;
        const Json storedSection = f.storedKeyboard();
        for (const Json& entry : storedSection.at("excludedApps"))
            storedNow << QString::fromStdString(entry.get<std::string>());
        QCOMPARE(storedNow, stored);
        QCOMPARE(entries(f), stored);
        const bool changed = !notice.isEmpty() && notice != "keyboard.messages.noForeignApp";
        QCOMPARE(int(f.written.size()), changed ? 1 : 0);
        if (notice.isEmpty())
            QVERIFY(f.notifier.notices.isEmpty());
        else
            QCOMPARE(f.notifier.notices.value(0).message, f.catalogue.translate(notice));
        // Every other member of the section stays as it was.
        Json expected = kStoredKeyboard;
        expected["excludedApps"] = f.storedKeyboard()["excludedApps"];
        QCOMPARE(dump(f.storedKeyboard()), dump(expected));
    }

    // Without the member the panel lists the default classes; another route
    // storing the list shows at once.
    void excludedAppsFollowTheStore() {
        Fixture f(Json::object());
        f.open();
        QCOMPARE(entries(f), defaultExcludedApps());
        SettingsModel other(f.bus, f.stores);
        QVERIFY(other.update(SectionChange<KeyboardSettings>().set(&KeyboardSettings::excludedApps,
                                                                   QStringList{"only-one"})));
        QCOMPARE(entries(f), QStringList{"only-one"});
        QCOMPARE(f.control<QWidget>("keyboard.excludedApps.add")->isVisibleTo(f.panel.get()), true);
    }

    // The line above the card shows while a password prompt holds the echo,
    // in the panel's language, and for no other reason.
    void echoHoldLineShowsOnlyForAPasswordPrompt_data() {
        QTest::addColumn<QString>("held"); // the "echo-held" payload
        QTest::addColumn<bool>("shown");
        QTest::newRow("a password prompt") << R"({"password": true})" << true;
        QTest::newRow("with the pause") << R"({"password": true, "paused": true})" << true;
        QTest::newRow("paused only") << R"({"paused": true})" << false;
        QTest::newRow("locked only") << R"({"locked": true})" << false;
        QTest::newRow("let go") << R"({})" << false;
    }
    void echoHoldLineShowsOnlyForAPasswordPrompt() {
        QFETCH(QString, held);
        Fixture f;
        f.catalogue.setLanguage("de-DE");
        f.open();
        auto* line = f.control<QLabel>("keyboard.echoHeld");
        QVERIFY(!line->isVisibleTo(f.panel.get()));
        QCOMPARE(line->text(), QString("Tastenanzeige pausiert: Passwortabfrage"));
        f.bus.emitEvent(EventTarget::all(), "echo-held", Json{{"password", true}});
        QVERIFY(line->isVisibleTo(f.panel.get()));
        f.bus.emitEvent(EventTarget::all(), "echo-held", parse(held));
        QTEST(line->isVisibleTo(f.panel.get()), "shown");
        QVERIFY(line->y() < f.control<QWidget>("keyboard.enableKeyboardEcho")->mapTo(f.panel.get(), QPoint()).y());
    }
};

QTEST_MAIN(TestKeyboardPanel)
#include "tst_keyboard_panel.moc"
