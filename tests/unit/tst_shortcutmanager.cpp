// The drawing shortcut manager against a shortcut service in memory: which
// requests it makes, what it logs at which level, and when the action runs.

#include "fakes/FakeGlobalShortcuts.h"

#include "core/Accelerator.h"
#include "pages/shared/ShortcutManager.h"

#include <QTest>

using namespace tovik;

namespace {

const QString kTaken = QStringLiteral("快捷键已被占用，请选择其他快捷键");

// Console lines as "info: ..." (stdout) or "error: ..." (stderr).
QStringList g_console;

void collectConsole(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category) != QLatin1String("tovik.console"))
        return;
    const bool toStdout = type == QtInfoMsg || type == QtDebugMsg;
    g_console << (toStdout ? QStringLiteral("info: ") : QStringLiteral("error: ")) + message;
}

} // namespace

class TestShortcutManager : public QObject {
    Q_OBJECT

    FakeGlobalShortcuts* service = nullptr;
    ShortcutManager* manager = nullptr;
    int toggles = 0; // runs of the manager's own action
    QtMessageHandler previousHandler = nullptr;

private slots:
    void init() {
        g_console.clear();
        previousHandler = qInstallMessageHandler(collectConsole);
        toggles = 0;
        service = new FakeGlobalShortcuts;
        manager = new ShortcutManager(*service, [this] { ++toggles; });
    }
    void cleanup() {
        delete manager;
        delete service;
        qInstallMessageHandler(previousHandler);
    }

    void actionRunsAtReleaseOnly() {
        int runs = 0;
        QVERIFY(manager->registerShortcut("Alt+`", [&] { ++runs; }).isOk());
        QCOMPARE(service->requests, QStringList{"register Alt+`"});

        service->fire("Alt+`", ShortcutState::Pressed);
        QCOMPARE(runs, 0);
        service->fire("Alt+`", ShortcutState::Released);
        QCOMPARE(runs, 1);
        // Held down: repeated presses, nothing until the release.
        for (int i = 0; i < 5; ++i)
            service->fire("Alt+`", ShortcutState::Pressed);
        QCOMPARE(runs, 1);
        service->fire("Alt+`", ShortcutState::Released);
        QCOMPARE(runs, 2);
        QCOMPARE(toggles, 0);
        QCOMPARE(g_console, QStringList());
    }

    void eventsOfOtherShortcutsDoNothing() {
        QVERIFY(manager->registerShortcut("Alt+`").isOk());
        service->pressAndRelease("Ctrl+`");
        QCOMPARE(toggles, 0);
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 1);
    }

    void initShortcutRegistersStoredOrDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("registered");
        QTest::newRow("missing") << QString() << "Alt+`";
        QTest::newRow("empty") << ""
                               << "Alt+`";
        QTest::newRow("stored") << "Ctrl+Shift+D"
                                << "Ctrl+Shift+D";
        QTest::newRow("function key alone") << "F5"
                                            << "F5";
    }
    void initShortcutRegistersStoredOrDefault() {
        QFETCH(QString, stored);
        QFETCH(QString, registered);
        manager->initShortcut(stored);
        QCOMPARE(service->requests, QStringList{"register " + registered});
        service->pressAndRelease(registered);
        QCOMPARE(toggles, 1);
        QCOMPARE(g_console, QStringList());
    }

    void initShortcutWhenAlreadyHeld() {
        QVERIFY(manager->registerShortcut("Alt+`").isOk());
        service->requests.clear();

        manager->initShortcut(QString());
        QCOMPARE(g_console,
                 QStringList({"info: Shortcut already registered: Alt+`", "error: " + kTaken,
                              "error: Failed to initialize shortcut: " + kTaken}));
        QCOMPARE(service->requests, QStringList());
        // The earlier registration is still in force.
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 1);
    }

    void registeringAHeldShortcutKeepsItsAction() {
        int first = 0, second = 0;
        QVERIFY(manager->registerShortcut("Alt+Q", [&] { ++first; }).isOk());
        const Status again = manager->registerShortcut("Alt+Q", [&] { ++second; });
        QVERIFY(!again.isOk());
        QCOMPARE(again.error(), kTaken);
        QCOMPARE(service->requests, QStringList{"register Alt+Q"});
        service->pressAndRelease("Alt+Q");
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
    }

    void serviceRefusalIsPassedOn_data() {
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("taken") << "Alt+`"
                               << "shortcut \"Alt+`\" is taken by another application";
        QTest::newRow("unparsable") << "Ctrl+Foo"
                                    << "unknown key \"Foo\" in \"Ctrl+Foo\"";
    }
    void serviceRefusalIsPassedOn() {
        QFETCH(QString, accelerator);
        QFETCH(QString, refusal);
        service->registerRefusals[accelerator] = refusal;

        const Status result = manager->registerShortcut(accelerator);
        QVERIFY(!result.isOk());
        QCOMPARE(result.error(), refusal);
        QCOMPARE(g_console, QStringList{"error: " + refusal});

        g_console.clear();
        manager->initShortcut(accelerator);
        QStringList expected{"error: " + refusal,
                             "error: Failed to initialize shortcut: " + refusal};
        if (accelerator != "Alt+`") // the default stands in for any other
            expected << "error: Drawing shortcut \"" + accelerator +
                            "\" cannot be used; Alt+` stands in for it";
        QCOMPARE(g_console, expected);

        service->pressAndRelease(accelerator);
        QCOMPARE(toggles, 0);
    }

    void initShortcutWhenSettingsCannotBeRead() {
        manager->initShortcut(Result<QString>(Error{"settings.bin is damaged"}));
        QCOMPARE(g_console,
                 QStringList{"error: Failed to initialize shortcut: settings.bin is damaged"});
        QCOMPARE(service->requests, QStringList());
    }

    void unregisterOfAShortcutNotHeldDoesNothing() {
        manager->unregisterShortcut("Alt+`");
        QCOMPARE(service->requests, QStringList());
        QCOMPARE(g_console, QStringList());
    }

    // As the settings store moves it: register the new one, then release the old.
    void movingTheShortcut() {
        manager->initShortcut("Alt+`");
        ShortcutRegistry& registry = *manager;
        QVERIFY(registry.registerShortcut("Ctrl+Shift+D").isOk());
        registry.unregisterShortcut("Alt+`");

        QCOMPARE(service->requests,
                 QStringList({"register Alt+`", "register Ctrl+Shift+D", "unregister Alt+`"}));
        QCOMPARE(service->registered, QStringList{"Ctrl+Shift+D"});
        QCOMPARE(g_console, QStringList{"info: Unregistered shortcut: Alt+`"});

        service->pressAndRelease("Alt+`"); // a late event of the old shortcut
        QCOMPARE(toggles, 0);
        service->pressAndRelease("Ctrl+Shift+D");
        QCOMPARE(toggles, 1);
    }

    // A plain typing key would be grabbed from every application; Shift
    // alone does not make it safe; F1-F24 may stand alone.
    void typingKeysAreRefused_data() {
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<bool>("refused");
        QTest::newRow("A") << "A" << true;
        QTest::newRow("Shift+A") << "Shift+A" << true;
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("shift+space") << "shift+space" << true;
        QTest::newRow("F5") << "F5" << false;
        QTest::newRow("Shift+F24") << "Shift+F24" << false;
        QTest::newRow("Ctrl+A") << "Ctrl+A" << false;
        QTest::newRow("Alt+`") << "Alt+`" << false;
        QTest::newRow("Super+X") << "Super+X" << false;
    }
    void typingKeysAreRefused() {
        QFETCH(QString, accelerator);
        QFETCH(bool, refused);
        ShortcutRegistry& registry = *manager; // the settings store's way in
        const Status result = registry.registerShortcut(accelerator);
        QCOMPARE(!result.isOk(), refused);
        if (!refused) {
            QCOMPARE(service->requests, QStringList{"register " + accelerator});
            return;
        }
        const QString error = "shortcut \"" + accelerator +
                              "\" needs Ctrl, Alt or Super: without them it would take its key "
                              "from every application";
        QCOMPARE(result.error(), error);
        QCOMPARE(service->requests, QStringList());
        QCOMPARE(g_console, QStringList{"error: " + error});
    }

    // A stored accelerator that cannot be registered gives way to the
    // default for this run, with a warning.
    void initShortcutFallsBackToTheDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal"); // the service's answer, if any
        QTest::addColumn<QString>("error");   // what the stored one failed with
        QTest::newRow("unparsable") << "not a shortcut"
                                    << "unknown key \"not a shortcut\" in \"not a shortcut\""
                                    << "unknown key \"not a shortcut\" in \"not a shortcut\"";
        QTest::newRow("taken") << "Ctrl+Shift+D"
                               << "shortcut \"Ctrl+Shift+D\" is taken by another application"
                               << "shortcut \"Ctrl+Shift+D\" is taken by another application";
        QTest::newRow("typing key") << "A"
                                    << ""
                                    << "shortcut \"A\" needs Ctrl, Alt or Super: without them it "
                                       "would take its key from every application";
    }
    void initShortcutFallsBackToTheDefault() {
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        QFETCH(QString, error);
        if (!refusal.isEmpty())
            service->registerRefusals[stored] = refusal;

        QCOMPARE(manager->initShortcut(stored), ShortcutManager::Fallback::InForce);
        QCOMPARE(service->registered, QStringList{"Alt+`"});
        QCOMPARE(g_console,
                 QStringList({"error: " + error, "error: Failed to initialize shortcut: " + error,
                              "error: Drawing shortcut \"" + stored +
                                  "\" cannot be used; Alt+` stands in for it"}));
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 1);
    }

    void defaultTakenTooLeavesNoShortcut() {
        const QString taken = "shortcut \"Alt+`\" is taken by another application";
        service->registerRefusals["Alt+`"] = taken;
        QCOMPARE(manager->initShortcut("A"), ShortcutManager::Fallback::Failed);
        QCOMPARE(service->registered, QStringList());
        QVERIFY(g_console.contains("error: " + taken));
        QCOMPARE(g_console.last(),
                 QString("error: No drawing shortcut: neither \"A\" nor Alt+` can be used"));
    }

    // The stored default taken, or no stored value: nothing to fall back to.
    void noFallbackFromTheDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("default") << "Alt+`";
        QTest::newRow("default spelt otherwise") << "option+`";
    }
    void noFallbackFromTheDefault() {
        QFETCH(QString, stored);
        const QString wanted = stored.isEmpty() ? "Alt+`" : stored;
        const QString taken = "shortcut \"" + wanted + "\" is taken by another application";
        service->registerRefusals[wanted] = taken;
        QCOMPARE(manager->initShortcut(stored), ShortcutManager::Fallback::NotTried);
        QCOMPARE(service->requests, QStringList{"register " + wanted});
        QCOMPARE(g_console, QStringList({"error: " + taken,
                                         "error: Failed to initialize shortcut: " + taken}));
    }

    // Moving away from the stored accelerator releases the default that
    // stands in for it; choosing the default keeps it, now for its own sake.
    void movingFromAStandIn() {
        service->registerRefusals["Ctrl+Shift+D"] = "taken";
        manager->initShortcut("Ctrl+Shift+D");
        service->requests.clear();
        g_console.clear();
        ShortcutRegistry& registry = *manager;

        QVERIFY(registry.registerShortcut("Alt+Q").isOk());
        registry.unregisterShortcut("Ctrl+Shift+D");
        QCOMPARE(service->requests, QStringList({"register Alt+Q", "unregister Alt+`"}));
        QCOMPARE(service->registered, QStringList{"Alt+Q"});
        QCOMPARE(g_console, QStringList{"info: Unregistered shortcut: Alt+`"});
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 0);
        service->pressAndRelease("Alt+Q");
        QCOMPARE(toggles, 1);
    }
    void choosingTheDefaultWhileItStandsIn() {
        manager->initShortcut("A");
        service->requests.clear();
        ShortcutRegistry& registry = *manager;

        QVERIFY(registry.registerShortcut("Alt+`").isOk());
        registry.unregisterShortcut("A");
        QCOMPARE(service->requests, QStringList());
        QCOMPARE(service->registered, QStringList{"Alt+`"});
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 1);
        // Now the default is the stored one: recording it again is refused.
        QCOMPARE(registry.registerShortcut("Alt+`").error(), kTaken);
    }

    // A huge stored text is quoted cut short in every line it causes.
    void longStoredTextIsQuotedCut() {
        const QString stored = "Ctrl+" + QString(1'000'000, QLatin1Char('X'));
        service->registerRefusals[stored] = parseAccelerator(stored).error();
        manager->initShortcut(stored);
        QCOMPARE(service->registered, QStringList{"Alt+`"});
        QCOMPARE(g_console.size(), 3);
        for (const QString& line : g_console) {
            QVERIFY2(line.size() < 200, qPrintable(line.left(200)));
            QVERIFY2(line.contains("Ctrl+" + QString(59, QLatin1Char('X')) + "…"),
                     qPrintable(line));
        }

        // Blanks around the parts parse: a padded accelerator is held, and
        // the lines about it quote it cut as well.
        g_console.clear();
        const QString padded = "Alt+" + QString(1'000'000, QLatin1Char(' ')) + "Q";
        QVERIFY(manager->registerShortcut(padded).isOk());
        QVERIFY(!manager->registerShortcut(padded).isOk());
        manager->unregisterShortcut(padded);
        const QString cut = "Alt+" + QString(60, QLatin1Char(' ')) + "…";
        QCOMPARE(g_console,
                 QStringList({"info: Shortcut already registered: " + cut, "error: " + kTaken,
                              "info: Unregistered shortcut: " + cut}));
    }

    void unregisterFailureIsLoggedAndSwallowed() {
        QVERIFY(manager->registerShortcut("Alt+`").isOk());
        service->unregisterRefusals["Alt+`"] = "the display went away";
        manager->unregisterShortcut("Alt+`");
        QCOMPARE(g_console,
                 QStringList{"error: Failed to unregister shortcut: the display went away"});
        // Still registered with the service, so still bound.
        service->pressAndRelease("Alt+`");
        QCOMPARE(toggles, 1);
    }
};

QTEST_GUILESS_MAIN(TestShortcutManager)
#include "tst_shortcutmanager.moc"
