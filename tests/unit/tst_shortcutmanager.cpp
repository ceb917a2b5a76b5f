// The drawing shortcut manager against a shortcut service in memory: which
// requests it makes, what it logs at which level, and when the action runs.

#include "fakes/FakeGlobalShortcuts.h"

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
        QTest::newRow("help key") << "Shift+/"
                                  << "Shift+/";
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
        QCOMPARE(g_console, QStringList({"error: " + refusal,
                                         "error: Failed to initialize shortcut: " + refusal}));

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
