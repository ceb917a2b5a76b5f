// The settings page's tray manager against a host in memory on the bus: the
// menu it builds per language, the icon it asks for, what it does when the
// icon exists already, its failures, and the actions of the menu's items.

#include "fakes/FakeGlobalShortcuts.h"
#include "fakes/FakeWindowHost.h"
#include "fakes/MemoryStoreService.h"

#include "core/bus/HostBus.h"
#include "pages/settings/EchoPause.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/SpotlightToggle.h"
#include "pages/settings/tray/TrayManager.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/SettingsStore.h"
#include "pages/shared/ShortcutManager.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace tovik;

namespace {

// Console lines as "info: ..." or "error: ...".
QStringList g_console;

void collectConsole(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category) != QLatin1String("tovik.console"))
        return;
    const bool info = type == QtInfoMsg || type == QtDebugMsg;
    g_console << (info ? QStringLiteral("info: ") : QStringLiteral("error: ")) + message;
}

// The host commands the tray manager uses; each records its arguments and
// fails with the text in `failures` when there is one.
struct FakeHost {
    HostBus bus;
    QString osType = "linux";
    bool wayland = false;
    bool trayExists = false;
    std::map<QString, QString> failures;
    std::vector<std::pair<QString, Json>> calls;

    FakeHost() {
        for (const char* name : {"tray_get_by_id", "tray_create", "tray_set_menu", "app_version",
                                 "os_type", "refresh_monitors", "shell_open", "process_restart",
                                 "process_exit", "set_echo_paused", "tray_set_look",
                                 "wayland_session", "start_break_timer",
                                 "show_timer_window"}) {
            const QString command = QString::fromLatin1(name);
            bus.registerCommand(command, {}, [this, command](const Json& args, CommandReply reply) {
                calls.emplace_back(command, args);
                if (const auto it = failures.find(command); it != failures.end()) {
                    reply(Error{it->second});
                    return;
                }
                reply(answer(command));
            });
        }
    }

    Json answer(const QString& command) {
        if (command == "tray_get_by_id")
            return trayExists;
        if (command == "tray_create")
            trayExists = true;
        if (command == "app_version")
            return "0.9.6";
        if (command == "os_type")
            return osType.toStdString();
        if (command == "wayland_session")
            return wayland;
        return nullptr;
    }

    // The calls of the given commands, in order.
    std::vector<std::pair<QString, Json>> callsOf(const QStringList& commands) const {
        std::vector<std::pair<QString, Json>> found;
        for (const auto& call : calls)
            if (commands.contains(call.first))
                found.push_back(call);
        return found;
    }
    QStringList names(const QStringList& commands) const {
        QStringList found;
        for (const auto& call : callsOf(commands))
            found << call.first;
        return found;
    }
};

const QStringList kTrayCommands{"tray_get_by_id", "tray_create", "tray_set_menu"};

QByteArray readAsset(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Json item(const char* id, const QString& text, bool enabled = true) {
    return Json{{"id", id}, {"text", text.toStdString()}, {"enabled", enabled}};
}

} // namespace

class TestTrayManager : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<PlatformInfo> platform;
    std::unique_ptr<FakeWindow> window;
    std::unique_ptr<TrayManager> tray;
    QtMessageHandler previousHandler = nullptr;

private slots:
    void init() {
        g_console.clear();
        previousHandler = qInstallMessageHandler(collectConsole);
        host = std::make_unique<FakeHost>();
        catalogue = std::make_unique<Catalogue>();
        catalogue->setLanguage("en-US");
        platform = std::make_unique<PlatformInfo>(host->bus);
        window = std::make_unique<FakeWindow>("console");
        tray = std::make_unique<TrayManager>(host->bus, *catalogue, *platform, *window);
    }
    void cleanup() {
        tray.reset();
        qInstallMessageHandler(previousHandler);
    }

    void menuPerLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("en-US") << "en-US"
                               << QStringList{"Preferences", "Reset Window", "Zoom", "Website",
                                              "Version 0.9.6", "Restart", "Quit", "Break timer",
                                              "Timer window"};
        QTest::newRow("de-DE") << "de-DE"
                               << QStringList{"Einstellungen", "Fenster zurücksetzen", "Zoom",
                                              "Website", "Version 0.9.6", "Neu starten",
                                              "Beenden", "Pausen-Timer", "Timer-Fenster"};
        QTest::newRow("zh-CN") << "zh-CN"
                               << QStringList{"偏好设置", "重置窗口", "缩放", "官网", "版本 0.9.6",
                                              "重启应用", "退出", "休息计时器", "计时器窗口"};
    }
    void menuPerLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        catalogue->setLanguage(language);
        const Result<TrayMenu> menu = tray->buildTrayMenu();
        QVERIFY(menu);
        const Json separator{{"separator", true}};
        const Json expected = Json::array({item("show", texts[0]),
                                           item("refresh_monitors", texts[1]),
                                           item("zoom", texts[2]),
                                           item("break_timer", texts[7]),
                                           item("timer_window", texts[8]), separator,
                                           item("website", texts[3]), separator,
                                           item("version", texts[4], false),
                                           item("restart", texts[5]), item("quit", texts[6])});
        QCOMPARE(toQString(trayMenuToJson(menu.value())), toQString(expected));
    }

    // Given the echo's pause, the menu offers it after the reset item; the
    // item pauses and resumes, and the rebuilt menu says what it will do
    // next; the pause's shortcut does the same.
    void pauseItemPausesResumesAndSaysWhich() {
        FakeGlobalShortcuts service;
        ShortcutManager shortcuts(service, [] {});
        EchoPause pause(host->bus, shortcuts);
        TrayManager pausing(host->bus, *catalogue, *platform, *window, &pause);
        QVERIFY(pausing.createTray());
        const auto pauseText = [&] {
            const Result<TrayMenu> menu = pausing.buildTrayMenu();
            const Json entries = trayMenuToJson(menu.value());
            QString text;
            for (const Json& entry : entries)
                if (entry.value("id", "") == "pause_echo")
                    text = QString::fromStdString(entry.at("text").get<std::string>());
            return std::pair{QString::fromStdString(entries.at(2).value("id", "")), text};
        };
        QCOMPARE(pauseText(), (std::pair{QString("pause_echo"), QString("Pause key echo")}));

        host->calls.clear();
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item",
                            Json{{"id", "pause_echo"}});
        QVERIFY(pause.paused());
        QCOMPARE(pauseText().second, QString("Resume key echo"));
        QCOMPARE(host->names({"set_echo_paused", "tray_set_menu"}),
                 (QStringList{"set_echo_paused", "tray_set_menu"}));
        QCOMPARE(toQString(host->callsOf({"set_echo_paused"})[0].second),
                 QString(R"({"paused":true})"));

        QVERIFY(pause.moveShortcut(QString(), "Ctrl+Alt+P"));
        service.pressAndRelease("Ctrl+Alt+P");
        QVERIFY(!pause.paused());
        QCOMPARE(pauseText().second, QString("Pause key echo"));
        // Another shortcut of this application is refused, the old one stays.
        QVERIFY(shortcuts.registerShortcut("Alt+`"));
        QVERIFY(!pause.moveShortcut("Ctrl+Alt+P", "Alt+`"));
        QVERIFY(service.isRegistered("Ctrl+Alt+P"));
    }

    // Given the spotlight's switch, the menu offers it after the pause item,
    // without moving the items the menu always has; choosing it switches the
    // stored highlight, and the rebuilt menu says what it will do next.
    void spotlightItemSwitchesTheStoredHighlight() {
        MemoryStoreService stores;
        stores.stores[kSettingsFileName] = std::make_unique<MemoryStore>();
        SettingsModel settings(host->bus, stores);
        FakeGlobalShortcuts service;
        ShortcutManager shortcuts(service, [] {});
        EchoPause pause(host->bus, shortcuts);
        SpotlightToggle spotlight(settings, shortcuts);
        TrayManager both(host->bus, *catalogue, *platform, *window, &pause, &spotlight);
        QVERIFY(both.createTray());
        const auto entries = [&] {
            QStringList shown;
            for (const Json& entry : trayMenuToJson(both.buildTrayMenu().value()))
                shown << QString::fromStdString(entry.value("id", std::string("---")) + " " +
                                                entry.value("text", std::string()))
                             .trimmed();
            return shown;
        };
        QCOMPARE(entries(), (QStringList{"show Preferences", "refresh_monitors Reset Window",
                                         "pause_echo Pause key echo",
                                         "spotlight Turn spotlight on", "zoom Zoom",
                                         "break_timer Break timer",
                                         "timer_window Timer window", "---", "website Website",
                                         "---", "version Version 0.9.6", "restart Restart",
                                         "quit Quit"}));

        host->calls.clear();
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item",
                            Json{{"id", "spotlight"}});
        const auto stored = [&] {
            return stores.stores[kSettingsFileName]->values[kSettingsKey]["mouse"]["pointerHighlight"];
        };
        QVERIFY(stored() == Json("spotlight"));
        QVERIFY(entries().contains("spotlight Turn spotlight off"));
        QCOMPARE(host->names({"tray_set_menu"}), QStringList{"tray_set_menu"});
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item",
                            Json{{"id", "spotlight"}});
        QVERIFY(stored() == Json("off"));
        QVERIFY(entries().contains("spotlight Turn spotlight on"));
    }

    void menuFailsWithoutVersion() {
        host->failures["app_version"] = "no version";
        const Result<TrayMenu> menu = tray->buildTrayMenu();
        QVERIFY(!menu);
        QCOMPARE(menu.error(), QString("no version"));
    }

    void createTrayMakesTheIcon_data() {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<bool>("isTemplate");
        QTest::newRow("linux") << "linux" << ":/assets/tray.png" << false;
        QTest::newRow("macos") << "macos" << ":/assets/tray-template.png" << true;
    }
    void createTrayMakesTheIcon() {
        QFETCH(QString, os);
        QFETCH(QString, asset);
        QFETCH(bool, isTemplate);
        host->osType = os;
        QVERIFY(tray->createTray());

        QCOMPARE(host->names(kTrayCommands), (QStringList{"tray_get_by_id", "tray_create"}));
        QCOMPARE(host->callsOf({"tray_get_by_id"})[0].second.dump(),
                 Json({{"id", "TOVIK_TRAY"}}).dump());
        const Json args = host->callsOf({"tray_create"})[0].second;
        QCOMPARE(args.at("id").dump(), Json("TOVIK_TRAY").dump());
        QCOMPARE(args.at("tooltip").dump(), Json("Tovik").dump());
        QCOMPARE(args.at("iconIsTemplate").dump(), Json(isTemplate).dump());
        QCOMPARE(args.at("menuOnLeftClick").dump(), Json(true).dump());
        QCOMPARE(args.at("window").dump(), Json("console").dump());
        QCOMPARE(args.at("menu").dump(), trayMenuToJson(tray->buildTrayMenu().value()).dump());
        // The icon crosses as an image; its JSON form is a PNG of the same pixels.
        const QByteArray png = readAsset(asset);
        QVERIFY(png.startsWith("\x89PNG"));
        const QByteArray sent =
            QByteArray::fromBase64(QByteArray::fromStdString(args.at("icon").get<std::string>()));
        QVERIFY(sent.startsWith("\x89PNG"));
        const auto pixels = [](const QByteArray& file) {
            return QImage::fromData(file, "PNG").convertToFormat(QImage::Format_ARGB32);
        };
        QVERIFY(!pixels(png).isNull());
        QCOMPARE(pixels(sent), pixels(png));
        QCOMPARE(g_console, QStringList{"info: Tray icon created successfully"});
    }

    // While the host holds the echo back the icon shows the paused image and
    // its tooltip says why; let go, the usual look comes back.
    void theIconShowsWhyTheEchoIsHeld_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("held"); // the "echo-held" payload
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("paused by the user")
            << "en-US" << R"j({"paused": true, "password": false, "locked": false})j"
            << ":/assets/tray-paused.png" << "Tovik: key echo paused (paused by you)";
        // A password prompt (a field, an excluded application) says only that.
        QTest::newRow("a password prompt")
            << "en-US" << R"j({"paused": false, "password": true, "locked": false})j"
            << ":/assets/tray-paused.png" << "Key echo paused: password prompt";
        QTest::newRow("a password prompt while paused")
            << "en-US" << R"j({"paused": true, "password": true, "locked": false})j"
            << ":/assets/tray-paused.png"
            << "Key echo paused: password prompt\nTovik: key echo paused (paused by you)";
        QTest::newRow("every reason")
            << "en-US" << R"j({"paused": true, "password": true, "locked": true})j"
            << ":/assets/tray-paused.png"
            << "Key echo paused: password prompt\n"
               "Tovik: key echo paused (the screen is locked, paused by you)";
        QTest::newRow("locked and paused")
            << "en-US" << R"j({"paused": true, "password": false, "locked": true})j"
            << ":/assets/tray-paused.png"
            << "Tovik: key echo paused (the screen is locked, paused by you)";
        QTest::newRow("German")
            << "de-DE" << R"j({"paused": true})j" << ":/assets/tray-paused.png"
            << "Tovik: Tastenanzeige pausiert (von Ihnen pausiert)";
        QTest::newRow("Japanese")
            << "ja-JP" << R"j({"password": true})j" << ":/assets/tray-paused.png"
            << "キー表示を一時停止中：パスワード入力";
        QTest::newRow("French")
            << "fr-FR" << R"j({"password": true})j" << ":/assets/tray-paused.png"
            << "Affichage des touches en pause : demande de mot de passe";
        QTest::newRow("let go") << "en-US" << R"j({"paused": false})j" << ":/assets/tray.png"
                                << "Tovik";
    }
    void theIconShowsWhyTheEchoIsHeld() {
        QFETCH(QString, language);
        QFETCH(QString, held);
        QFETCH(QString, asset);
        QFETCH(QString, tooltip);
        catalogue->setLanguage(language);
        QVERIFY(tray->createTray());
        if (asset == ":/assets/tray.png") // from held to let go
            host->bus.emitEvent(EventTarget::all(), "echo-held", Json{{"paused", true}});
        host->calls.clear();
        host->bus.emitEvent(EventTarget::all(), "echo-held", Json::parse(held.toStdString()));
        const auto looks = host->callsOf({"tray_set_look"});
        QCOMPARE(looks.size(), size_t(1));
        const Json& args = looks[0].second;
        QCOMPARE(args.at("id").dump(), Json("TOVIK_TRAY").dump());
        QCOMPARE(QString::fromStdString(args.at("tooltip").get<std::string>()), tooltip);
        const QImage sent = decodeTrayIcon(args.at("icon")).value();
        QCOMPARE(sent.convertToFormat(QImage::Format_ARGB32),
                 QImage(asset).convertToFormat(QImage::Format_ARGB32));
        // The same hold again changes nothing.
        host->calls.clear();
        host->bus.emitEvent(EventTarget::all(), "echo-held", Json::parse(held.toStdString()));
        QVERIFY(host->callsOf({"tray_set_look"}).empty());
    }

    // In a Wayland session the tooltip ends with the hint, held or not; the
    // first lines are today's.
    void aWaylandSessionAddsTheHintLine_data() {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("held"); // the "echo-held" payload, or none
        QTest::addColumn<QString>("tooltip");
        const QString hint = "Wayland: bind “tovik --toggle-drawing” to a key in the desktop's settings";
        QTest::newRow("X11") << false << "en-US" << "" << "Tovik";
        QTest::newRow("X11, paused") << false << "en-US" << R"j({"paused": true})j"
                                     << "Tovik: key echo paused (paused by you)";
        QTest::newRow("Wayland") << true << "en-US" << "" << "Tovik\n" + hint;
        QTest::newRow("Wayland, paused")
            << true << "en-US" << R"j({"paused": true})j"
            << "Tovik: key echo paused (paused by you)\n" + hint;
        QTest::newRow("Wayland, a password prompt")
            << true << "en-US" << R"j({"password": true})j"
            << "Key echo paused: password prompt\n" + hint;
        QTest::newRow("Wayland, German")
            << true << "de-DE" << ""
            << "Tovik\nWayland: „tovik --toggle-drawing“ in den Einstellungen des Desktops mit "
               "einer Taste belegen";
    }
    void aWaylandSessionAddsTheHintLine() {
        QFETCH(bool, wayland);
        QFETCH(QString, language);
        QFETCH(QString, held);
        QFETCH(QString, tooltip);
        host->wayland = wayland;
        catalogue->setLanguage(language);
        if (!held.isEmpty())
            host->bus.emitEvent(EventTarget::all(), "echo-held", Json::parse(held.toStdString()));
        QVERIFY(tray->createTray());
        const Json args = host->callsOf({"tray_create"})[0].second;
        QCOMPARE(QString::fromStdString(args.at("tooltip").get<std::string>()), tooltip);
        // A later change of look keeps the hint.
        host->calls.clear();
        host->bus.emitEvent(EventTarget::all(), "echo-held", Json{{"locked", true}});
        const auto looks = host->callsOf({"tray_set_look"});
        QCOMPARE(looks.size(), size_t(1));
        QCOMPARE(QString::fromStdString(looks[0].second.at("tooltip").get<std::string>())
                     .endsWith("\n" + catalogue->translate("tray.waylandHint")),
                 wayland);
    }

    void aTrayMadeWhileHeldStartsPaused() {
        host->bus.emitEvent(EventTarget::all(), "echo-held", Json{{"locked", true}});
        QVERIFY(tray->createTray());
        const Json args = host->callsOf({"tray_create"})[0].second;
        QCOMPARE(QString::fromStdString(args.at("tooltip").get<std::string>()),
                 QString("Tovik: key echo paused (the screen is locked)"));
        QCOMPARE(decodeTrayIcon(args.at("icon")).value().convertToFormat(QImage::Format_ARGB32),
                 QImage(":/assets/tray-paused.png").convertToFormat(QImage::Format_ARGB32));
    }

    void secondCreateTrayOnlyRenewsTheMenu() {
        QVERIFY(tray->createTray());
        host->calls.clear();
        g_console.clear();
        catalogue->setLanguage("de-DE");
        QVERIFY(tray->createTray());
        QCOMPARE(host->names(kTrayCommands), (QStringList{"tray_get_by_id", "tray_set_menu"}));
        const Json args = host->callsOf({"tray_set_menu"})[0].second;
        QCOMPARE(args.at("id").dump(), Json("TOVIK_TRAY").dump());
        QCOMPARE(args.at("window").dump(), Json("console").dump());
        QCOMPARE(args.at("menu")[0].at("text").dump(), Json("Einstellungen").dump());
        QCOMPARE(g_console, QStringList());
    }

    void updateTrayBeforeCreateDoesNothing() {
        tray->updateTray();
        QCOMPARE(host->names(kTrayCommands), QStringList{"tray_get_by_id"});
    }

    void updateTraySetsAMenuInTheNewLanguage() {
        QVERIFY(tray->createTray());
        host->calls.clear();
        catalogue->setLanguage("fr-FR");
        tray->updateTray();
        QCOMPARE(host->names(kTrayCommands), (QStringList{"tray_get_by_id", "tray_set_menu"}));
        const Json menu = host->callsOf({"tray_set_menu"})[0].second.at("menu");
        QCOMPARE(QString::fromStdString(menu[0].at("text").get<std::string>()),
                 catalogue->translate("tray.preferences"));
        QCOMPARE(menu[8].at("text").dump(), Json("Version 0.9.6").dump());
    }

    void updateTrayFailuresLeaveTheOldMenu_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("lookup") << "tray_get_by_id";
        QTest::newRow("version") << "app_version";
        QTest::newRow("set menu") << "tray_set_menu";
    }
    void updateTrayFailuresLeaveTheOldMenu() {
        QFETCH(QString, failing);
        QVERIFY(tray->createTray());
        host->calls.clear();
        g_console.clear();
        host->failures[failing] = "broken";
        tray->updateTray(); // nothing thrown, nothing logged
        QCOMPARE(g_console, QStringList());
        const bool reachedSetMenu = failing == "tray_set_menu";
        QCOMPARE(host->names({"tray_set_menu"}).size(), reachedSetMenu ? 1 : 0);
    }

    void createTrayFailures_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("returned"); // the error reaches the caller
        QTest::addColumn<QStringList>("console");
        QTest::newRow("lookup") << "tray_get_by_id" << true << QStringList();
        QTest::newRow("version") << "app_version" << true << QStringList();
        QTest::newRow("create")
            << "tray_create" << false << QStringList{"error: Failed to create tray icon: broken"};
    }
    void createTrayFailures() {
        QFETCH(QString, failing);
        QFETCH(bool, returned);
        QFETCH(QStringList, console);
        host->failures[failing] = "broken";
        const Status status = tray->createTray();
        QCOMPARE(!status, returned);
        if (returned)
            QCOMPARE(status.error(), QString("broken"));
        QCOMPARE(g_console, console);
    }

    void itemActions_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("args");
        QTest::newRow("refresh") << "refresh_monitors" << "refresh_monitors" << R"({"emitEvent":true})";
        QTest::newRow("website")
            << "website" << "shell_open" << R"({"path":"https://tovik.zelkat.com"})";
        QTest::newRow("break timer") << "break_timer" << "start_break_timer" << "{}";
        QTest::newRow("timer window") << "timer_window" << "show_timer_window" << R"({"title":"Timer"})";
        QTest::newRow("restart") << "restart" << "process_restart" << "{}";
        QTest::newRow("quit") << "quit" << "process_exit" << R"({"code":0})";
    }
    void itemActions() {
        QFETCH(QString, item);
        QFETCH(QString, command);
        QFETCH(QString, args);
        const QStringList actionCommands{"refresh_monitors", "shell_open", "process_restart",
                                         "process_exit", "start_break_timer",
                                         "show_timer_window"};
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item",
                            Json{{"id", item.toStdString()}});
        const auto calls = host->callsOf(actionCommands);
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(calls[0].first, command);
        QCOMPARE(toQString(calls[0].second), args);
        QCOMPARE(window->operations, QStringList());
    }

    void timerWindowTitleIsInTheTraysLanguage() {
        catalogue->setLanguage("ja-JP");
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item",
                            Json{{"id", "timer_window"}});
        const auto calls = host->callsOf({"show_timer_window"});
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(toQString(calls[0].second), QString(R"({"title":"タイマー"})"));
    }

    void itemsForOtherWindowsAndUnknownItemsDoNothing() {
        host->bus.emitEvent(EventTarget::label("motion-board-0"), "tray-menu-item",
                            Json{{"id", "quit"}});
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item", Json{{"id", "nope"}});
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item", Json{{"id", 5}});
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item", Json{{"id", "version"}});
        QCOMPARE(host->calls.size(), std::size_t(0));
        QCOMPARE(window->operations, QStringList());
    }

    void showItemShowsFocusesAndRestores_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("operations");
        QTest::newRow("all succeed") << "" << QStringList{"show on", "focus", "unminimize off"};
        QTest::newRow("show fails") << "show" << QStringList{"show on"};
        QTest::newRow("focus fails") << "focus" << QStringList{"show on", "focus"};
    }
    void showItemShowsFocusesAndRestores() {
        QFETCH(QString, failing);
        QFETCH(QStringList, operations);
        window->minimized = true;
        if (!failing.isEmpty())
            window->failing[failing] = "refused";
        host->bus.emitEvent(EventTarget::label("console"), "tray-menu-item", Json{{"id", "show"}});
        QCOMPARE(window->operations, operations);
        QCOMPARE(window->minimized, failing.isEmpty() ? false : true);
    }
};

QTEST_MAIN(TestTrayManager)
#include "tst_traymanager.moc"
