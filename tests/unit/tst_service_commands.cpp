// The platform services on the bus, with services in memory: application
// information, process exit and restart, the shell's address filter and the
// login item commands over a real file in a temporary folder.

#include "app/AppContext.h"
#include "app/commands/ServiceCommands.h"
#include "core/bus/HostBus.h"
#include "platform/Opener.h"
#include "platform/PermissionService.h"
#include "platform/ProcessService.h"
#include "platform/common/FileLoginItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

struct RecordingProcess : ProcessService {
    QStringList calls;
    void exit(int code) override { calls << QStringLiteral("exit %1").arg(code); }
    void restart() override { calls << QStringLiteral("restart"); }
};

struct RecordingOpener : Opener {
    QStringList opened;
    QString failure;
    Status open(const QUrl& address) override {
        if (!failure.isEmpty())
            return Error{failure};
        opened << address.toString();
        return Status::ok();
    }
};

struct RecordingPermissions : PermissionService {
    bool accessibility = false;
    bool inputMonitoring = true;
    QStringList requests;
    bool accessibilityGranted() override { return accessibility; }
    void requestAccessibility() override { requests << QStringLiteral("accessibility"); }
    bool inputMonitoringGranted() override { return inputMonitoring; }
    void requestInputMonitoring() override { requests << QStringLiteral("input monitoring"); }
    bool screenRecording = false;
    bool screenRecordingGranted() override { return screenRecording; }
    void requestScreenRecording() override { requests << QStringLiteral("screen recording"); }
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestServiceCommands : public QObject {
    Q_OBJECT

private slots:
    void applicationInformation() {
        HostBus bus;
        registerAppInfoCommands(bus, AppContext{"Tovik", "0.9.6", "com.zelkat.tovik"});
        QCOMPARE(bus.invokeSync("app_name", Json::object()).value().dump(), Json("Tovik").dump());
        QCOMPARE(bus.invokeSync("app_version", Json::object()).value().dump(),
                 Json("0.9.6").dump());
    }

    void permissionCommandsAskThePlatformService() {
        HostBus bus;
        RecordingPermissions permissions;
        registerPermissionCommands(bus, permissions);
        const auto answer = [&bus](const char* command) {
            const CommandResult result = bus.invokeSync(command, Json::object());
            return result ? QString::fromStdString(result.value().dump()) : result.error();
        };
        QCOMPARE(answer("check_accessibility_permission"), "false");
        QCOMPARE(answer("check_input_monitoring_permission"), "true");
        permissions.accessibility = true;
        QCOMPARE(answer("check_accessibility_permission"), "true");
        QVERIFY(permissions.requests.isEmpty());
        QCOMPARE(answer("request_input_monitoring_permission"), "null");
        QCOMPARE(answer("request_accessibility_permission"), "null");
        QCOMPARE(permissions.requests, QStringList({"input monitoring", "accessibility"}));
        QCOMPARE(answer("check_screen_recording_permission"), "false");
        permissions.screenRecording = true;
        QCOMPARE(answer("check_screen_recording_permission"), "true");
        QCOMPARE(answer("request_screen_recording_permission"), "null");
        QCOMPARE(permissions.requests.last(), "screen recording");
    }

    void processExitTakesWholeCodes_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("call"); // empty: refused, nothing happens
        QTest::newRow("zero") << R"({"code": 0})" << "exit 0";
        QTest::newRow("three") << R"({"code": 3})" << "exit 3";
        QTest::newRow("negative") << R"({"code": -1})" << "exit -1";
        QTest::newRow("whole as double") << R"({"code": 2.0})" << "exit 2";
        QTest::newRow("fraction") << R"({"code": 2.5})" << "";
        QTest::newRow("beyond int") << R"({"code": 1e12})" << "";
        QTest::newRow("text") << R"({"code": "0"})" << "";
        QTest::newRow("missing") << R"({})" << "";
    }
    void processExitTakesWholeCodes() {
        QFETCH(QString, args);
        QFETCH(QString, call);
        HostBus bus;
        RecordingProcess process;
        registerProcessCommands(bus, process);
        const CommandResult result = bus.invokeSync("process_exit", Json::parse(args.toStdString()));
        if (call.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(process.calls, QStringList());
        } else {
            QVERIFY2(result, qPrintable(result ? QString() : result.error()));
            QCOMPARE(result.value().dump(), Json(nullptr).dump());
            QCOMPARE(process.calls, QStringList{call});
        }
    }

    void processRestartAnswersThenRestarts() {
        HostBus bus;
        RecordingProcess process;
        registerProcessCommands(bus, process);
        QCOMPARE(bus.invokeSync("process_restart", Json::object()).value().dump(),
                 Json(nullptr).dump());
        QCOMPARE(process.calls, QStringList{"restart"});
    }

    void shellOpensOnlyWebAndMailAddresses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://tovik.zelkat.com" << true;
        QTest::newRow("http with path") << "http://example.com/a?b=c#d" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/" << true;
        QTest::newRow("mailto") << "mailto:feedback@zelkat.com" << true;
        QTest::newRow("mailto with subject") << "mailto:feedback@zelkat.com?subject=Hi" << true;
        QTest::newRow("file url") << "file:///etc/passwd" << false;
        QTest::newRow("plain path") << "/etc/passwd" << false;
        QTest::newRow("relative path") << "tovik.desktop" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "x-apple.systempreferences:com.apple" << false;
        QTest::newRow("smb") << "smb://server/share" << false;
        QTest::newRow("http without host") << "http://" << false;
        QTest::newRow("empty mailto") << "mailto:" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces in host") << "https://exa mple.com" << false;
    }
    void shellOpensOnlyWebAndMailAddresses() {
        QFETCH(QString, path);
        QFETCH(bool, opened);
        HostBus bus;
        RecordingOpener opener;
        registerShellCommands(bus, opener);
        const CommandResult result =
            bus.invokeSync("shell_open", Json{{"path", path.toStdString()}});
        QCOMPARE(bool(result), opened);
        QCOMPARE(opener.opened.size(), opened ? 1 : 0);
        if (opened) {
            QCOMPARE(result.value().dump(), Json(nullptr).dump());
        } else {
            QVERIFY(result.error().contains("only http, https and mailto"));
        }
    }

    void shellPassesOnTheOpenersFailure() {
        HostBus bus;
        RecordingOpener opener;
        opener.failure = "no browser";
        registerShellCommands(bus, opener);
        const CommandResult result =
            bus.invokeSync("shell_open", Json{{"path", "https://tovik.zelkat.com"}});
        QVERIFY(!result);
        QCOMPARE(result.error(), QString("no browser"));
    }

    void autostartCommandsWriteAndRemoveTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("deep/autostart/app.entry");
        FileLoginItem item(path, "start me\n",
                           [](const QByteArray& content) { return !content.contains("off"); });
        HostBus bus;
        registerAutostartCommands(bus, item);
        auto enabled = [&] { return bus.invokeSync("autostart_is_enabled", Json::object()); };

        QCOMPARE(enabled().value().dump(), Json(false).dump());
        QCOMPARE(bus.invokeSync("autostart_disable", Json::object()).value().dump(),
                 Json(nullptr).dump());
        QCOMPARE(bus.invokeSync("autostart_enable", Json::object()).value().dump(),
                 Json(nullptr).dump());
        QCOMPARE(readFile(path), QByteArray("start me\n"));
        QCOMPARE(enabled().value().dump(), Json(true).dump());
        // Enabling again renews the file; a file the content test rejects is off.
        QFile edited(path);
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("off\n");
        edited.close();
        QCOMPARE(enabled().value().dump(), Json(false).dump());
        QVERIFY(bus.invokeSync("autostart_enable", Json::object()));
        QCOMPARE(enabled().value().dump(), Json(true).dump());
        QVERIFY(bus.invokeSync("autostart_disable", Json::object()));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(enabled().value().dump(), Json(false).dump());
    }

    void autostartFailuresAreErrorTexts() {
        QTemporaryDir dir;
        // A file where the folder should be: the entry cannot be written.
        QFile blocker(dir.filePath("autostart"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileLoginItem item(dir.filePath("autostart/app.entry"), "x",
                           [](const QByteArray&) { return true; });
        HostBus bus;
        registerAutostartCommands(bus, item);
        const CommandResult result = bus.invokeSync("autostart_enable", Json::object());
        QVERIFY(!result);
        QVERIFY2(result.error().contains(dir.filePath("autostart")), qPrintable(result.error()));
    }
};

QTEST_GUILESS_MAIN(TestServiceCommands)
#include "tst_service_commands.moc"
