// The XDG autostart login item: where the entry goes, how the executable's
// path is written into Exec, and when an existing entry counts as enabled.

#include "platform/LoginItem.h"
#include "platform/x11/XdgAutostart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

// Reads an Exec value back the way a desktop session does: string escapes
// first, then the quoting rules; the single argument it holds.
QString readExecArgument(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u'n' ? QChar('\n') : next == u't' ? QChar('\t')
                       : next == u'r' ? QChar('\r') : next == u's' ? QChar(' ') : next;
        } else {
            unescaped += value[i];
        }
    }
    unescaped.replace("%%", "%");
    if (!unescaped.startsWith('"'))
        return unescaped;
    QString argument;
    for (qsizetype i = 1; i < unescaped.size() - 1; ++i) {
        if (unescaped[i] == u'\\')
            ++i;
        argument += unescaped[i];
    }
    return argument;
}

} // namespace

class TestXdgAutostart : public QObject {
    Q_OBJECT

private slots:
    void folderFollowsXdgConfigHome_data() {
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("set") << "/tmp/cfg" << "/tmp/cfg/autostart";
        QTest::newRow("trailing slash") << "/tmp/cfg/" << "/tmp/cfg/autostart";
        QTest::newRow("unset") << "" << "/home/ann/.config/autostart";
        QTest::newRow("relative is ignored") << "cfg" << "/home/ann/.config/autostart";
    }
    void folderFollowsXdgConfigHome() {
        QFETCH(QString, configHome);
        QFETCH(QString, folder);
        QCOMPARE(xdg::autostartDirectory(configHome, "/home/ann"), folder);
    }

    void execArgumentQuotesAndEscapes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/tovik" << "/usr/bin/tovik";
        QTest::newRow("space") << "/opt/My Apps/tovik" << "\"/opt/My Apps/tovik\"";
        QTest::newRow("dollar") << "/opt/$HOME/tovik" << "\"/opt/\\\\$HOME/tovik\"";
        QTest::newRow("backslash") << "/opt/a\\b/tovik" << "\"/opt/a\\\\\\\\b/tovik\"";
        QTest::newRow("double quote") << "/opt/a\"b" << "\"/opt/a\\\\\"b\"";
        QTest::newRow("backtick") << "/opt/a`b" << "\"/opt/a\\\\`b\"";
        QTest::newRow("single quote") << "/opt/it's" << "\"/opt/it's\"";
        QTest::newRow("percent") << "/opt/100%/tovik" << "/opt/100%%/tovik";
        QTest::newRow("percent and space") << "/opt/100 %f" << "\"/opt/100 %%f\"";
        QTest::newRow("newline") << "/opt/a\nb" << "\"/opt/a\\nb\"";
        QTest::newRow("semicolon") << "/opt/a;b" << "\"/opt/a;b\"";
        QTest::newRow("unicode") << "/opt/Программы/tovik" << "/opt/Программы/tovik";
    }
    void execArgumentQuotesAndEscapes() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(xdg::execArgument(path), exec);
        QCOMPARE(readExecArgument(xdg::execArgument(path)), path);
    }

    void entryStartsTheExecutable() {
        const QByteArray entry = xdg::autostartEntry("Tovik", "/opt/My Apps/tovik");
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        const QList<QByteArray> lines = entry.split('\n');
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=Tovik"));
        QVERIFY(lines.contains("Exec=\"/opt/My Apps/tovik\""));
        QVERIFY(!xdg::isHidden(entry));
    }

    void hiddenOnlyInTheMainGroup_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("no key") << QByteArray("[Desktop Entry]\nExec=x\n") << false;
        QTest::newRow("true") << QByteArray("[Desktop Entry]\nHidden=true\n") << true;
        QTest::newRow("spaces") << QByteArray("[Desktop Entry]\nHidden = true\n") << true;
        QTest::newRow("false") << QByteArray("[Desktop Entry]\nHidden=false\n") << false;
        QTest::newRow("other group")
            << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n") << false;
        QTest::newRow("localised key is another key")
            << QByteArray("[Desktop Entry]\nHidden[de]=true\n") << false;
        QTest::newRow("comment") << QByteArray("[Desktop Entry]\n# Hidden=true\n") << false;
    }
    void hiddenOnlyInTheMainGroup() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, hidden);
        QCOMPARE(xdg::isHidden(entry), hidden);
    }

    void loginItemUsesTheAutostartFolder() {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const auto item = createLoginItem("com.zelkat.tovik", "Tovik", "/opt/My Apps/tovik");
        const QString path = dir.filePath("autostart/com.zelkat.tovik.desktop");

        QCOMPARE(item->isEnabled().value(), false);
        QVERIFY(item->enable());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\nExec=\"/opt/My Apps/tovik\"\n"));
        file.close();
        QCOMPARE(item->isEnabled().value(), true);

        // The user turned it off in the session's settings.
        QVERIFY(file.open(QIODevice::Append));
        file.write("Hidden=true\n");
        file.close();
        QCOMPARE(item->isEnabled().value(), false);

        QVERIFY(item->disable());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(item->isEnabled().value(), false);
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdg_autostart.moc"
