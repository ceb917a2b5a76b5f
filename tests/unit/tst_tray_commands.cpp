// The tray commands over a tray in memory: the checks of every argument, the
// icon's bytes, and where a chosen item is sent. Then the Qt tray itself
// (offscreen): its menus and the items it reports.

#include "app/commands/TrayCommands.h"
#include "core/bus/HostBus.h"
#include "platform/common/QtTrayService.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {

class FakeTrayService : public TrayService {
public:
    struct Icon {
        TrayIconProperties properties;
        TrayMenu menu;
    };
    std::map<QString, Icon> icons;
    QString failure; // non-empty: create() and setMenu() fail with it

    bool contains(const QString& id) const override { return icons.count(id) > 0; }
    Status create(const TrayIconProperties& properties, const TrayMenu& menu) override {
        if (!failure.isEmpty())
            return Error{failure};
        icons[properties.id] = {properties, menu};
        return Status::ok();
    }
    Status setMenu(const QString& id, const TrayMenu& menu) override {
        if (!failure.isEmpty())
            return Error{failure};
        icons.at(id).menu = menu;
        return Status::ok();
    }
    Status setLook(const QString& id, const QImage& image, const QString& tooltip) override {
        if (!icons.count(id))
            return Error{QStringLiteral("no tray icon with id %1").arg(id)};
        icons.at(id).properties.image = image;
        icons.at(id).properties.tooltip = tooltip;
        return Status::ok();
    }
    void choose(const QString& trayId, const QString& itemId) { emit itemChosen(trayId, itemId); }
};

QByteArray pngBytes() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Json twoItemMenu() {
    return Json::array({Json{{"id", "show"}, {"text", "Preferences"}, {"enabled", true}},
                        Json{{"separator", true}},
                        Json{{"id", "version"}, {"text", "Version 0.9.6"}, {"enabled", false}}});
}

Json createArgs(const QString& window = "console") {
    return Json{{"id", "TOVIK_TRAY"},
                {"tooltip", "Tovik"},
                {"icon", pngBytes().toBase64().toStdString()},
                {"iconIsTemplate", true},
                {"menuOnLeftClick", true},
                {"menu", twoItemMenu()},
                {"window", window.toStdString()}};
}

// Ids of "tray-menu-item" events heard on one window.
QStringList* listen(HostBus& bus, const QString& window, QObject* context) {
    auto* heard = new QStringList;
    QObject::connect(context, &QObject::destroyed, [heard] { delete heard; });
    bus.listenOnWindow(window, "tray-menu-item", context, [heard](const Json& payload) {
        *heard << QString::fromStdString(payload.at("id").get<std::string>());
    });
    return heard;
}

} // namespace

class TestTrayCommands : public QObject {
    Q_OBJECT

private slots:
    void createHandsTheDecodedIconAndMenuOn() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        QCOMPARE(bus.invokeSync("tray_get_by_id", Json{{"id", "TOVIK_TRAY"}}).value().dump(),
                 Json(false).dump());

        QCOMPARE(bus.invokeSync("tray_create", createArgs()).value().dump(), Json(nullptr).dump());
        QCOMPARE(bus.invokeSync("tray_get_by_id", Json{{"id", "TOVIK_TRAY"}}).value().dump(),
                 Json(true).dump());
        QCOMPARE(bus.invokeSync("tray_get_by_id", Json{{"id", "OTHER"}}).value().dump(),
                 Json(false).dump());
        const auto& icon = tray.icons.at("TOVIK_TRAY");
        QCOMPARE(icon.properties.image, QImage::fromData(pngBytes(), "PNG"));
        QCOMPARE(icon.properties.tooltip, QString("Tovik"));
        QVERIFY(icon.properties.isTemplate);
        QVERIFY(icon.properties.menuOnLeftClick);
        const TrayMenu expected{{false, "show", "Preferences", true},
                                TrayMenuEntry::makeSeparator(),
                                {false, "version", "Version 0.9.6", false}};
        QCOMPARE(icon.menu, expected);
    }

    void optionalFlagsDefaultToOff() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        Json args = createArgs();
        for (const char* key : {"tooltip", "iconIsTemplate", "menuOnLeftClick"})
            args.erase(key);
        QVERIFY(bus.invokeSync("tray_create", args));
        const auto& properties = tray.icons.at("TOVIK_TRAY").properties;
        QCOMPARE(properties.tooltip, QString());
        QVERIFY(!properties.isTemplate);
        QVERIFY(!properties.menuOnLeftClick);
    }

    void createRefusesBadArguments_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON; "-" removes the key
        QTest::addColumn<QString>("error");
        const QString notPng = QString::fromLatin1(QByteArray("GIF89a....").toBase64());
        const QString truncatedPng = QString::fromLatin1(pngBytes().left(20).toBase64());
        QTest::newRow("icon not a png") << "icon" << "\"" + notPng + "\"" << "not a PNG image";
        QTest::newRow("icon cut short") << "icon" << "\"" + truncatedPng + "\"" << "not a PNG image";
        QTest::newRow("icon not base64") << "icon" << "\"%%%\"" << "not a base64 text";
        QTest::newRow("icon empty") << "icon" << "\"\"" << "not a PNG image";
        QTest::newRow("icon missing") << "icon" << "-" << "missing required key icon";
        QTest::newRow("menu not array") << "menu" << "{}" << "expected a array";
        QTest::newRow("entry not object") << "menu" << "[1]" << "menu entry 0 is not an object";
        QTest::newRow("item without text") << "menu" << R"([{"id": "a"}])" << "menu entry 0 has no text";
        QTest::newRow("item without id") << "menu" << R"([{"text": "a"}])" << "menu entry 0 has no id";
        QTest::newRow("empty id") << "menu" << R"([{"id": "", "text": "a"}])" << "menu entry 0 has an empty id";
        QTest::newRow("enabled not bool")
            << "menu" << R"([{"id": "a", "text": "a", "enabled": 1}])" << "menu entry 0 has an enabled";
        QTest::newRow("separator false")
            << "menu" << R"([{"id": "a", "text": "a"}, {"separator": false}])" << "menu entry 1 has a separator";
        QTest::newRow("tooltip not text") << "tooltip" << "5" << "tooltip";
        QTest::newRow("template not bool") << "iconIsTemplate" << "\"yes\"" << "iconIsTemplate";
        QTest::newRow("window missing") << "window" << "-" << "missing required key window";
    }
    void createRefusesBadArguments() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        Json args = createArgs();
        if (value == "-")
            args.erase(key.toStdString());
        else
            args[key.toStdString()] = Json::parse(value.toStdString());
        const CommandResult result = bus.invokeSync("tray_create", args);
        QVERIFY(!result);
        QVERIFY2(result.error().contains(error), qPrintable(result.error()));
        QVERIFY(tray.icons.empty());
    }

    void createTwiceIsRefused() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        QVERIFY(bus.invokeSync("tray_create", createArgs()));
        const CommandResult again = bus.invokeSync("tray_create", createArgs());
        QVERIFY(!again);
        QVERIFY2(again.error().contains("exists already"), qPrintable(again.error()));
    }

    void serviceFailuresAreErrors() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        tray.failure = "no tray";
        QCOMPARE(bus.invokeSync("tray_create", createArgs()).error(), QString("no tray"));
        // No icon was made, so its items have no window to go to.
        tray.choose("TOVIK_TRAY", "show");
        const CommandResult set = bus.invokeSync(
            "tray_set_menu", Json{{"id", "NONE"}, {"menu", twoItemMenu()}, {"window", "console"}});
        QVERIFY(!set);
    }

    void setMenuOfAMissingIconIsAnError() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        const CommandResult set = bus.invokeSync(
            "tray_set_menu", Json{{"id", "NONE"}, {"menu", twoItemMenu()}, {"window", "console"}});
        QVERIFY(!set);
        QVERIFY2(set.error().contains("NONE"), qPrintable(set.error()));
    }

    // The paused look: a new image and tooltip, the menu as it was.
    void setLookChangesImageAndTooltipOnly() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        QVERIFY(bus.invokeSync("tray_create", createArgs()));
        QImage paused(16, 16, QImage::Format_ARGB32);
        paused.fill(Qt::darkYellow);
        const Result<Nothing> set = bus.invokeSync(
            commands::traySetLook, TrayLookRequest{"TOVIK_TRAY", paused, "Tovik: paused"});
        QVERIFY2(set, qPrintable(set ? QString() : set.error()));
        const FakeTrayService::Icon& icon = tray.icons.at("TOVIK_TRAY");
        QCOMPARE(icon.properties.tooltip, QString("Tovik: paused"));
        QCOMPARE(icon.properties.image.pixel(3, 3), paused.pixel(3, 3));
        QCOMPARE(icon.menu, parseTrayMenu(twoItemMenu()).value());
        // As JSON too, and not for an icon that is not there.
        const Json json{{"id", "NONE"}, {"icon", pngBytes().toBase64().toStdString()},
                        {"tooltip", "x"}};
        const CommandResult missing = bus.invokeSync("tray_set_look", json);
        QVERIFY(!missing);
        QVERIFY2(missing.error().contains("NONE"), qPrintable(missing.error()));
    }

    void chosenItemsGoToTheWindowThatSetTheMenu() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        QObject context;
        QStringList* console = listen(bus, "console", &context);
        QStringList* board = listen(bus, "motion-board-0", &context);

        QVERIFY(bus.invokeSync("tray_create", createArgs("console")));
        tray.choose("TOVIK_TRAY", "show");
        tray.choose("OTHER_TRAY", "quit"); // an icon the bus never made
        QCOMPARE(*console, QStringList{"show"});
        QCOMPARE(*board, QStringList());

        const Json menu = Json::array({Json{{"id", "quit"}, {"text", "Quit"}}});
        QVERIFY(bus.invokeSync("tray_set_menu",
                               Json{{"id", "TOVIK_TRAY"}, {"menu", menu}, {"window", "motion-board-0"}}));
        QCOMPARE(tray.icons.at("TOVIK_TRAY").menu, (TrayMenu{{false, "quit", "Quit", true}}));
        tray.choose("TOVIK_TRAY", "quit");
        QCOMPARE(*console, QStringList{"show"});
        QCOMPARE(*board, QStringList{"quit"});
    }

    void setMenuRefusesABadMenuAndKeepsTheOld() {
        HostBus bus;
        FakeTrayService tray;
        registerTrayCommands(bus, tray);
        QVERIFY(bus.invokeSync("tray_create", createArgs()));
        const CommandResult set = bus.invokeSync(
            "tray_set_menu",
            Json{{"id", "TOVIK_TRAY"}, {"menu", Json::array({Json{{"id", "x"}}})}, {"window", "w"}});
        QVERIFY(!set);
        QCOMPARE(tray.icons.at("TOVIK_TRAY").menu.size(), std::size_t(3));
    }

    // The Qt tray: menus are real QMenus, replaced whole; triggering an item
    // reports it with its tray's id.
    void qtTrayBuildsAndReplacesMenus() {
        QtTrayService tray(false);
        QSignalSpy chosen(&tray, &TrayService::itemChosen);
        const TrayMenu first{{false, "show", "Preferences", true},
                             TrayMenuEntry::makeSeparator(),
                             {false, "version", "Version 0.9.6", false},
                             {false, "amp", "Save & Quit", true}};
        QVERIFY(!tray.create({"T", "Tovik", QImage(), false, true}, first));
        QVERIFY(tray.create({"T", "Tovik", QImage::fromData(pngBytes(), "PNG"), false, true}, first));
        QVERIFY(tray.contains("T"));
        QVERIFY(!tray.create({"T", "Tovik", QImage::fromData(pngBytes(), "PNG"), false, true}, first));

        auto menus = [] {
            QList<QMenu*> found;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(widget))
                    found << menu;
            return found;
        };
        QCOMPARE(menus().size(), 1);
        const QList<QAction*> actions = menus().first()->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QString("Preferences"));
        QVERIFY(actions[1]->isSeparator());
        QVERIFY(!actions[2]->isEnabled());
        QCOMPARE(actions[3]->text(), QString("Save && Quit")); // shown as "Save & Quit"
        actions[0]->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0], (QVariantList{"T", "show"}));

        QVERIFY(tray.setMenu("T", {{false, "quit", "Beenden", true}}));
        QVERIFY(!tray.setMenu("U", {}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(menus().size(), 1); // the old menu is gone
        menus().first()->actions().first()->trigger();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[1], (QVariantList{"T", "quit"}));
    }
};

QTEST_MAIN(TestTrayCommands)
#include "tst_tray_commands.moc"
