// The settings page's shell against a fake host on the bus: the tab from the
// page address, one panel at a time made afresh, texts rebuilt on a language
// change, the tray menu renewed on "language-updated", the start-up chain and
// where it stops, the message area, and no context menus in the page.

#include "fakes/FakeGlobalShortcuts.h"
#include "fakes/FakeWindowHost.h"
#include "fakes/LogCapture.h"
#include "fakes/MemoryStoreService.h"

#include "app/commands/ShortcutCommands.h"
#include "app/commands/StoreCommands.h"
#include "core/bus/HostBus.h"
#include "pages/settings/ConsolePage.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/shell/Snackbar.h"
#include "pages/settings/shell/TabBar.h"
#include "pages/settings/shell/TabPanel.h"
#include "pages/settings/shell/WindowMinimumSize.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/Locale.h"
#include "pages/shared/SettingsStore.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>
#include <QToolButton>

using namespace tovik;

namespace {

// Counts the context menus it would have shown.
class MenuProbe : public QWidget {
public:
    using QWidget::QWidget;
    // Goes up when the event reaches this widget, so it stays 0 if something stops the event on
    // the way.
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

// The fake host: the store and shortcut commands are the program's own, working on fake services,
// and the rest get fixed answers. The registered handlers capture this object and refer to its
// members, so a Host must stay at one address and outlive the page that uses its bus.
struct Host {
    Host() {
        registerStoreCommands(bus, stores);
        registerShortcutCommands(bus, shortcuts);
        answer("os_type", [] { return CommandResult(Json("linux")); });
        // Reads the member when called, so a test can change the locale after the host is built,
        // as long as it does so before opening the page.
        answer("os_locale", [this] { return CommandResult(Json(locale.toStdString())); });
        answer("app_name", [] { return CommandResult(Json("Tovik")); });
        answer("app_version", [] { return CommandResult(Json("0.9.6")); });
        // An empty error text means success. A test sets trayLookupError to make this step fail.
        answer("tray_get_by_id", [this] {
            return trayLookupError.isEmpty() ? CommandResult(Json(true))
                                             : CommandResult(Error{trayLookupError});
        });
        // Registered directly and not through answer(), because the menu passed in has to be kept.
        // It therefore does not appear in calls.
        bus.registerCommand("tray_set_menu", {}, [this](const Json& args, CommandReply reply) {
            menus.push_back(args.at("menu"));
            reply(Json());
        });
        answer("get_machine_id", [this] {
            return machineIdError.isEmpty() ? CommandResult(Json("machine-1"))
                                            : CommandResult(Error{machineIdError});
        });
    }

    void answer(const QString& command, std::function<CommandResult()> result) {
        bus.registerCommand(command, {}, [this, command, result](const Json&, CommandReply reply) {
            // The name is noted before the reply, since the reply may at once lead to the next
            // command; this keeps calls in the order the commands were made.
            calls << command;
            reply(result());
        });
    }

    // The text of the first entry of the last menu given to the tray.
    QString lastMenuFirstText() const {
        return menus.empty() ? QString()
                             : QString::fromStdString(menus.back().at(0).at("text").get<std::string>());
    }

    HostBus bus;
    MemoryStoreService stores;
    FakeGlobalShortcuts shortcuts;
    // The label of the settings window; events addressed to another label must not reach the page.
    FakeWindow window{"console"};
    // The default language, which is why tests that change nothing expect Chinese texts.
    QString locale = "zh-CN";
    QString trayLookupError;
    QString machineIdError;
    // Names of the commands registered through answer(), in the order they were called.
    QStringList calls;
    std::vector<Json> menus;
};

// Gives the class name with its namespace, or an empty text when there is no panel, so a
// comparison fails cleanly instead of crashing.
QString panelClass(ConsolePage& page) {
    QWidget* panel = page.tabPanel().panel();
    return panel ? panel->metaObject()->className() : QString();
}

} // namespace

// Every test gets a fresh Host from init(), adjusts it if needed, and then creates the page with
// open(), which starts the page's start-up chain. Settings made on the host must therefore come
// before open(). Clicks go through the real tab buttons, and results are read from the page, from
// the fake host's records and from the captured log. Much of the page's work is deferred to the
// event loop, hence the QTRY checks and settle().
class TestConsolePage : public QObject {
    Q_OBJECT

    std::unique_ptr<Host> host;
    // Refers to the host's window and bus, so it is declared after the host and destroyed before
    // it.
    std::unique_ptr<ConsolePage> page;

    ConsolePage& open(const QString& address = "/") {
        page = std::make_unique<ConsolePage>(host->window, host->bus, address);
        page->view()->resize(880, 720);
        page->view()->show();
        // QVERIFY can't be used here because it returns without a value, and this method must
        // return a reference; qFatal ends the run instead.
        if (!QTest::qWaitForWindowExposed(page->view()))
            qFatal("page not shown");
        return *page;
    }
    // Lets the start-up chain and any deferred work run.
    void settle() { QTest::qWait(20); }

    void choose(int tab) { QTest::mouseClick(page->tabBar().tab(tab), Qt::LeftButton); }

private slots:
    void init() { host = std::make_unique<Host>(); }
    void cleanup() {
        // The page goes first, while the bus and window it refers to still exist.
        page.reset();
        host.reset();
    }

    void opensOnTheTabOfItsAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("rewritten");
        // Without a tab number the first tab opens, and the number is written into the address.
        QTest::newRow("no tabno") << "/" << 1 << "tovik::MousePanel" << "/?tabno=1";
        QTest::newRow("General, other parameters kept")
            << "/?x=1&tabno=4" << 4 << "tovik::GeneralPanel" << "/?x=1&tabno=4";
        QTest::newRow("About") << "/?tabno=5" << 5 << "tovik::AboutPanel" << "/?tabno=5";
    }
    void opensOnTheTabOfItsAddress() {
        QFETCH(QString, address);
        QFETCH(int, tab);
        QFETCH(QString, panel);
        QFETCH(QString, rewritten);
        open(address);
        QCOMPARE(page->selectedTab(), tab);
        QCOMPARE(page->tabBar().selected(), tab);
        QCOMPARE(panelClass(*page), panel);
        // The scroll area's object name carries the tab number, so it has to change along with the
        // tab.
        QCOMPARE(page->tabPanel().objectName(), QString("vertical-tabpanel-%1").arg(tab));
        QCOMPARE(page->address(), rewritten);
    }

    void tabsShowOnePanelAtATimeMadeAfresh() {
        open("/?keep=yes");
        const QStringList panels = {"tovik::MousePanel", "tovik::KeyboardPanel",
                                    "tovik::DrawingPanel", "tovik::GeneralPanel",
                                    "tovik::AboutPanel"};
        for (int tab = 1; tab <= 5; ++tab) {
            // Follows the old panel without owning it and turns null when that panel is deleted.
            const QPointer<QWidget> before = page->tabPanel().panel();
            // Tab 1 is already selected after open(), and choosing the selected tab keeps its
            // panel. Going to tab 2 first makes the first round a real change.
            choose(tab == 1 ? 2 : tab);
            if (tab == 1)
                choose(1);
            QCOMPARE(panelClass(*page), panels[tab - 1]);
            QCOMPARE(page->address(), QString("/?keep=yes&tabno=%1").arg(tab));
            // The new panel must exist right after the click, while deletion of the old one may
            // wait for the event loop.
            QVERIFY(page->tabPanel().panel() != before);
            QTRY_VERIFY(before.isNull()); // deleted once control is back in the loop
        }
        // Only the selected tab's panel exists.
        settle();
        // The loop ended on About, so no widget of the first four panel classes may be left
        // anywhere under the view.
        const QList<QWidget*> widgets = page->view()->findChildren<QWidget*>();
        for (const QString& name : panels.mid(0, 4))
            QCOMPARE(std::count_if(widgets.begin(), widgets.end(),
                                   [&](QWidget* w) { return name == w->metaObject()->className(); }),
                     0);
    }

    // A number typed into the Keyboard tab and never committed is committed
    // however the tab is left, and the sample bubble on the boards ends.
    void leavingATabCommitsWhatWasTyped_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("another tab chosen") << "tab";
        QTest::newRow("the window hidden") << "hide";
        QTest::newRow("the application quitting") << "quit";
    }
    void leavingATabCommitsWhatWasTyped() {
        QFETCH(QString, how);
        open("/?tabno=2");
        // Lets start-up finish before the listener is added, so that the messages counted below
        // come from the typing.
        settle();
        std::vector<Json> sent;
        QObject listener;
        host->bus.listenApp("keyboard-settings-updated", &listener,
                            [&](const Json& keyboard) { sent.push_back(keyboard); });
        auto* field = page->tabPanel().panel()->findChild<NumberField*>("keyboard.offsetY.field");
        QVERIFY(field);
        field->setFocus();
        // Makes the typed 3 replace the old number and not join it.
        field->selectAll();
        QTest::keyClicks(field, "3");
        // Typing alone already sends the settings once, marked as a preview.
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(sent.back()["preview"] == Json(true));

        // The quit case fires the application's aboutToQuit signal by name, so the page sees the
        // signal while the test process goes on.
        if (how == "tab")
            choose(1);
        else if (how == "hide")
            page->view()->hide();
        else
            QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));

        // Leaving sends exactly one more message, which ends the preview and keeps the typed 3.
        QCOMPARE(sent.size(), size_t(2));
        QVERIFY(sent.back()["preview"] == Json(false));
        QVERIFY(sent.back()["offsetY"] == Json(3));
        // Looks straight into the fake store: the number must have been saved, and the preview
        // must not be saved as switched on.
        const Json stored = host->stores.stores[kSettingsFileName]->values[kSettingsKey];
        QVERIFY(stored["keyboard"]["offsetY"] == Json(3));
        QVERIFY(stored["keyboard"]["preview"] != Json(true));
    }

    void choosingTheSelectedTabKeepsItsPanel() {
        open();
        const QPointer<QWidget> panel = page->tabPanel().panel();
        choose(1);
        // Gives a deferred deletion the chance to happen, so the check below would catch a panel
        // that was marked for it.
        settle();
        QVERIFY(!panel.isNull());
        QCOMPARE(page->tabPanel().panel(), panel.data());
    }

    void tabBarGeometry() {
        open();
        for (int tab = 1; tab <= 5; ++tab) {
            TabButton* button = page->tabBar().tab(tab);
            const QRect inPage(button->mapTo(page->view(), QPoint(0, 0)), button->size());
            // Tabs are 96 wide and 72 high and stacked without gaps: tab 3, for instance, starts
            // at 72 * 2 = 144.
            QCOMPARE(inPage, QRect(0, 72 * (tab - 1), 96, 72));
        }
        // The panel area begins exactly where the 96 pixel tab bar ends.
        QCOMPARE(page->tabPanel().mapTo(page->view(), QPoint(0, 0)).x(), 96);
        QCOMPARE(page->tabPanel().palette().color(QPalette::Window), QColor("#eeeeee"));
    }

    // At the window's smallest size every row of every panel fits beside the
    // tab bar, in every language: nothing needs the sideways scroll bar.
    void everyPanelFitsTheMinimumSizeInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("tab");
        // Makes five rows for every language, so a language added to the list is covered without
        // touching this test.
        for (const Language& language : kLanguages) {
            for (int tab = 1; tab <= 5; ++tab)
                QTest::addRow("%s tab %d", qPrintable(language.code.toString()), tab)
                    << language.code.toString() << tab;
        }
    }
    void everyPanelFitsTheMinimumSizeInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(int, tab);
        open();
        page->catalogue().setLanguage(language);
        // Wait for the language before choosing the tab, so that the measured panel is built with
        // the right texts.
        QTRY_COMPARE(page->catalogue().language(), language);
        settle();
        choose(tab);
        page->view()->resize(kConsoleMinimumSize);
        settle();
        QWidget* panel = page->tabPanel().panel();
        // The panel's smallest width plus the inset on its left and right. It is used just for the
        // failure message; the scroll bar decides the result.
        const int needed = panel->minimumSizeHint().width() + 2 * TabPanel::kInset;
        // A maximum of 0 means there is nothing to scroll to, so the panel fits.
        QVERIFY2(page->tabPanel().horizontalScrollBar()->maximum() == 0,
                 qPrintable(QString("%1 px needed, %2 px there")
                                .arg(needed)
                                .arg(page->tabPanel().viewport()->width())));
    }

    // The window the view lands in keeps that size at least; forced smaller
    // (by hand here, as a window manager may), the panel scrolls sideways.
    void theWindowKeepsItsMinimumAndScrollsBelowIt() {
        // Built here and not with open(), because the view has to go into another window's layout
        // before it is shown.
        page = std::make_unique<ConsolePage>(host->window, host->bus, "/");
        QWidget window;
        // The page owns its view: it goes before the window that holds it.
        const auto pageFirst = qScopeGuard([this] { page.reset(); });
        auto* layout = new QVBoxLayout(&window);
        // Without margins the view is as wide as its window, which the check for 420 below relies
        // on.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page->view());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window took its minimum from the page; the test itself has not set one.
        QCOMPARE(window.minimumSize(), kConsoleMinimumSize);
        // 164 is below the minimum, so the window must stop at that minimum.
        window.resize(164, 400);
        QCOMPARE(window.width(), kConsoleMinimumSize.width());

        // Lifting the minimum is what lets the next resize go below it.
        window.setMinimumSize(0, 0);
        window.resize(420, 600);
        settle();
        QCOMPARE(page->view()->width(), 420);
        QVERIFY(page->tabPanel().horizontalScrollBar()->isVisible());
        QVERIFY(page->tabPanel().horizontalScrollBar()->maximum() > 0);
    }

    void languageChangeRebuildsLabelsAndPanel() {
        open();
        settle();
        // The host's default locale is zh-CN, so the labels start out in Chinese.
        QCOMPARE(page->tabBar().tab(1)->text(), QString("鼠标"));
        // Kept to show both halves of the change: the panel is still there straight after the call
        // and gone once the event loop has run.
        const QPointer<QWidget> before = page->tabPanel().panel();
        page->catalogue().setLanguage("en-US");
        // Deferred: nothing changes inside the caller's handler.
        QCOMPARE(page->tabPanel().panel(), before.data());
        QTRY_COMPARE(page->tabBar().tab(5)->text(), QString("About"));
        QTRY_VERIFY(before.isNull());
        QCOMPARE(panelClass(*page), QString("tovik::MousePanel"));
        // Asks for no name and so gets the first label found, which has to be the panel's heading.
        auto* heading = page->tabPanel().panel()->findChild<QLabel*>();
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Mouse Settings"));
        QCOMPARE(page->selectedTab(), 1);
    }

    void languageUpdatedRenewsTheTrayMenu() {
        open();
        settle();
        // Start-up has sent menus already, so the test counts from here.
        const size_t menus = host->menus.size();
        page->catalogue().setLanguage("en-US");
        // The menu is renewed before emitEvent() returns, since the count is checked without
        // waiting. The catalogue has to be switched first, because the menu takes its texts from
        // it.
        host->bus.emitEvent(EventTarget::all(), "language-updated", Json{{"language", "en-US"}});
        QCOMPARE(host->menus.size(), menus + 1);
        QCOMPARE(host->lastMenuFirstText(), QString("Preferences"));
    }

    void pauseAndSpotlightAskedOfThePageGoAsTheTrayItemsDo() {
        QStringList pauses;
        // The shared host does not answer this command. It is registered before the page opens,
        // and its arguments are kept as text to compare whole.
        host->bus.registerCommand("set_echo_paused", {},
                                  [&pauses](const Json& args, CommandReply reply) {
                                      pauses << QString::fromStdString(args.dump());
                                      reply(Json());
                                  });
        open();
        settle();
        // Finds the entry by its id in the newest menu, as its text changes with the state.
        // Entries without an id are passed over.
        const auto pauseItem = [this] {
            for (const Json& entry : host->menus.back())
                if (entry.value("id", "") == "pause_echo")
                    return QString::fromStdString(entry.at("text").get<std::string>());
            return QString();
        };
        QCOMPARE(pauseItem(), QString("暂停按键回显"));

        // Only the settings window hears it.
        host->bus.emitEvent(EventTarget::label("motion-board-0"), "echo-pause-asked",
                            Json{{"paused", true}});
        // Nothing may have been sent, as the event was addressed to a board's window.
        QCOMPARE(pauses, QStringList());
        host->bus.emitEvent(EventTarget::label("console"), "echo-pause-asked",
                            Json{{"paused", true}});
        host->bus.emitEvent(EventTarget::label("console"), "echo-pause-asked",
                            Json{{"paused", true}});
        // Asked twice to pause, the page sends the command once: a request for the state already
        // in force is ignored.
        QCOMPARE(pauses, QStringList{R"({"paused":true})"});
        // The tray entry now offers to resume, so the menu was renewed along with the state.
        QCOMPARE(pauseItem(), QString("恢复按键回显"));
        host->bus.emitEvent(EventTarget::label("console"), "echo-pause-asked",
                            Json{{"paused", false}});
        QCOMPARE(pauses, (QStringList{R"({"paused":true})", R"({"paused":false})"}));
        QCOMPARE(pauseItem(), QString("暂停按键回显"));

        // Reads the setting back from the store, not from the page, to show it was saved. A
        // missing part gives an empty text.
        const auto highlight = [this] {
            const std::optional<Json> stored =
                host->stores.open("settings.bin").value()->get("settings");
            return stored
                       ? QString::fromStdString(
                             stored->value("mouse", Json::object()).value("pointerHighlight", ""))
                       : QString();
        };
        // The first toggle sets "spotlight" and the second sets "off", so one event without a
        // payload serves both directions.
        host->bus.emitEvent(EventTarget::label("console"), "spotlight-toggle-asked", nullptr);
        QCOMPARE(highlight(), QString("spotlight"));
        host->bus.emitEvent(EventTarget::label("console"), "spotlight-toggle-asked", nullptr);
        QCOMPARE(highlight(), QString("off"));
    }

    void startupChainRunsInOrder() {
        // Must be set before open(), because start-up asks for it.
        host->locale = "en-US"; // nothing stored: the system's language is taken and stored
        LogCapture log({"tovik.console"});
        open();
        // The machine ID comes after the tray and the shortcuts in the chain, so once it is there
        // the earlier steps can be checked without waiting.
        QTRY_COMPARE(page->machineId(), QString("machine-1"));
        QCOMPARE(page->catalogue().language(), QString("en-US"));
        QCOMPARE(host->lastMenuFirstText(), QString("Preferences")); // built in the new language
        QCOMPARE(host->shortcuts.registered, (QStringList{"Alt+`", "Ctrl+Alt+Z"}));
        // The stored language's event asks for the tray too; the chain's own look-up comes later.
        QVERIFY(host->calls.contains("tray_get_by_id"));
        // Compares the last tray look-up with the first request for the ID. The contains() check
        // above is needed because a missing entry gives index -1, which would count as earlier.
        QVERIFY(host->calls.lastIndexOf("tray_get_by_id") < host->calls.indexOf("get_machine_id"));
        QVERIFY(log.lines().contains("Machine ID initialized: machine-1"));
        QVERIFY(log.lines().filter("Start-up chain stopped").isEmpty());
        QTRY_COMPARE(page->tabBar().tab(1)->text(), QString("Mouse"));
    }

    void trayFailureEndsTheChain() {
        host->trayLookupError = "no tray service";
        LogCapture log({"tovik.console"});
        open();
        QTRY_VERIFY(log.lines().contains("Start-up chain stopped: no tray service"));
        // The steps below are expected not to happen, so they are given time in which they would
        // have shown up.
        settle();
        // A failed tray step keeps both the shortcuts and the machine ID from being handled.
        QVERIFY(host->shortcuts.registered.isEmpty());
        QVERIFY(!host->calls.contains("get_machine_id"));
        // The panels still work.
        choose(5);
        QCOMPARE(panelClass(*page), QString("tovik::AboutPanel"));
    }

    void machineIdFailureComesAfterTrayAndShortcut() {
        host->machineIdError = "no id";
        LogCapture log({"tovik.console"});
        open();
        QTRY_VERIFY(log.lines().contains("Start-up chain stopped: no id"));
        QVERIFY(log.lines().contains("Failed to get machine ID: no id"));
        // What was done before the failure stays: the shortcuts remain registered and the tray
        // keeps its menu.
        QCOMPARE(host->shortcuts.registered, (QStringList{"Alt+`", "Ctrl+Alt+Z"}));
        QVERIFY(!host->menus.empty());
        // The ID is left empty after the failure.
        QCOMPARE(page->machineId(), QString());
    }

    void snackbarShowsOneMessage() {
        open();
        Snackbar& bar = page->snackbar();
        LogCapture log({"tovik.console"});
        bar.notify("Saved", Severity::Success);
        QVERIFY(bar.isOpen() && bar.isVisible());
        // The display time used when notify() is given none, in milliseconds.
        QCOMPARE(bar.displayMs(), 3000);
        // Anchored at the top right of the page.
        QCOMPARE(bar.geometry().right(), page->view()->width() - 1 - Snackbar::kMargin);
        QCOMPARE(bar.geometry().top(), Snackbar::kMargin);

        // A second message takes the place of the first at once, with its own severity and time;
        // there is no queue.
        bar.notify("Failed to save settings", Severity::Error, 6000);
        QCOMPARE(bar.message(), QString("Failed to save settings"));
        QCOMPARE(bar.severity(), Severity::Error);
        QCOMPARE(bar.displayMs(), 6000);
        QCOMPARE(bar.findChild<QLabel*>("snackbarMessage")->text(), bar.message());
        // Every notice is logged too, so the replaced message is not lost.
        QCOMPARE(log.lines(), (QStringList{"Notice (success): Saved",
                                           "Notice (error): Failed to save settings"}));

        QTest::mouseClick(bar.findChild<QToolButton*>("snackbarClose"), Qt::LeftButton);
        QVERIFY(!bar.isOpen() && !bar.isVisible());
    }

    void snackbarClosesOnAClickElsewhereOrWithTime() {
        open();
        Snackbar& bar = page->snackbar();
        bar.notify("Info");
        // A click on the message must not close the bar, so its text can be clicked without losing
        // it.
        QTest::mouseClick(bar.findChild<QLabel*>("snackbarMessage"), Qt::LeftButton);
        QVERIFY(bar.isOpen()); // a click on the message itself
        // This point lies in the panel area, well below the bar, which sits at the top right.
        QTest::mouseClick(&page->tabPanel(), Qt::LeftButton, {}, QPoint(300, 600));
        QVERIFY(!bar.isOpen());

        bar.notify("Short", Severity::Warning, 50);
        QVERIFY(bar.isOpen());
        // The bar asks for 50 ms; the longer limit just allows for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!bar.isOpen(), 2000);
    }

    void noContextMenusInThePage() {
        open();
        // Owned by the panel and deleted with it, while the probe below has no connection to the
        // page.
        auto* inside = new MenuProbe(page->tabPanel().panel());
        MenuProbe outside;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
        QApplication::sendEvent(inside, &event);
        // The same event sent to a widget outside the page must get through; this shows that the
        // block covers the page and not the whole application.
        QApplication::sendEvent(&outside, &event);
        QCOMPARE(inside->menus, 0);
        QCOMPARE(outside.menus, 1);
    }
};

// The page is made of widgets, so a full QApplication is needed.
QTEST_MAIN(TestConsolePage)
#include "tst_console_page.moc"
