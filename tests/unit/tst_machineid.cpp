// Reading the machine id from its files: first non-empty file wins, text
// trimmed, an error naming every file when none has one. What pages get is
// the application-specific id derived from it, never the id itself.

#include "app/AppSpecificMachineId.h"
#include "platform/MachineId.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

constexpr char kMissing[] = "<missing>";

} // namespace

class TestMachineId : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes each content to its own file; kMissing leaves the file absent.
    QStringList makeFiles(const QStringList& contents) {
        QStringList paths;
        for (int i = 0; i < contents.size(); ++i) {
            const QString path = m_dir.filePath(QStringLiteral("machine-id-%1").arg(i));
            QFile::remove(path);
            if (contents[i] != QLatin1String(kMissing)) {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly))
                    qFatal("cannot write %s", qPrintable(path));
                file.write(contents[i].toUtf8());
            }
            paths << path;
        }
        return paths;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fromFiles_data() {
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QString>("id");
        const QString id = QStringLiteral("4c4c4544003810488056b4c04f4e3332");
        const QString other = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QString missing = QString::fromLatin1(kMissing);
        QTest::newRow("first file") << QStringList{id + "\n", other + "\n"} << id;
        QTest::newRow("no newline") << QStringList{id, other} << id;
        QTest::newRow("trimmed both sides") << QStringList{"  \t" + id + " \r\n\n", other} << id;
        QTest::newRow("first missing") << QStringList{missing, other + "\n"} << other;
        QTest::newRow("first empty") << QStringList{"", other + "\n"} << other;
        QTest::newRow("first blank") << QStringList{" \n\n", other} << other;
        QTest::newRow("only second of three") << QStringList{missing, "\n", id + "\n"} << id;
        // Inner text is kept as the file has it.
        QTest::newRow("uuid form") << QStringList{"12345678-90AB-CDEF-1234-567890ABCDEF\n", missing}
                                   << QStringLiteral("12345678-90AB-CDEF-1234-567890ABCDEF");
    }
    void fromFiles() {
        QFETCH(QStringList, contents);
        QFETCH(QString, id);
        const Result<QString> result = readMachineIdFrom(makeFiles(contents));
        QVERIFY2(result.isOk(), qPrintable(result.isOk() ? QString() : result.error()));
        QCOMPARE(result.value(), id);
    }

    void failureNamesEveryFile_data() {
        QTest::addColumn<QStringList>("contents");
        const QString missing = QString::fromLatin1(kMissing);
        QTest::newRow("both missing") << QStringList{missing, missing};
        QTest::newRow("both empty") << QStringList{"", ""};
        QTest::newRow("missing and blank") << QStringList{missing, " \n"};
    }
    void failureNamesEveryFile() {
        QFETCH(QStringList, contents);
        const QStringList paths = makeFiles(contents);
        const Result<QString> result = readMachineIdFrom(paths);
        QVERIFY(!result.isOk());
        QCOMPARE(
            result.error(),
            QStringLiteral("No machine id in %1 or %2: missing or empty").arg(paths[0], paths[1]));
    }

    // A directory cannot be read as a file; it is passed over like a missing one.
    void unreadableIsSkipped() {
        const QStringList files = makeFiles({"abc\n"});
        const Result<QString> result = readMachineIdFrom({m_dir.path(), files[0]});
        QVERIFY(result.isOk());
        QCOMPARE(result.value(), QStringLiteral("abc"));
    }

    // Each call reads the file again.
    void readsAfresh() {
        const QStringList paths = makeFiles({"first\n"});
        QCOMPARE(readMachineIdFrom(paths).value(), QStringLiteral("first"));
        makeFiles({"second\n"});
        QCOMPARE(readMachineIdFrom(paths).value(), QStringLiteral("second"));
    }

    // The system's own id, where this machine has one: stable across calls
    // and already trimmed.
    void systemIdIsStable() {
        const Result<QString> first = readMachineId();
        if (!first.isOk()) {
            QCOMPARE(first.error(), QStringLiteral("No machine id in /etc/machine-id or "
                                                   "/var/lib/dbus/machine-id: missing or empty"));
            QSKIP("no machine id on this system");
        }
        QVERIFY(!first.value().isEmpty());
        QCOMPARE(first.value(), first.value().trimmed());
        const Result<QString> second = readMachineId();
        QVERIFY(second.isOk());
        QCOMPARE(second.value(), first.value());
    }

    // Expected values from systemd's construction (HMAC-SHA256 keyed with the
    // id's bytes over the application id, 128 bits, UUID v4 bits); for this
    // machine's own id `systemd-id128 machine-id --app-specific=` with the hex
    // of "com.zelkat.tovik" prints the same.
    void appSpecificId_data() {
        QTest::addColumn<QString>("machineId");
        QTest::addColumn<QString>("applicationId");
        QTest::addColumn<QString>("expected");
        const QString tovik = QStringLiteral("com.zelkat.tovik");
        QTest::newRow("systemd id") << "0123456789abcdef0123456789abcdef" << tovik
                                    << "c3a787f54b6e4c5ca4c7fbb190d979cc";
        QTest::newRow("upper case") << "0123456789ABCDEF0123456789ABCDEF" << tovik
                                    << "c3a787f54b6e4c5ca4c7fbb190d979cc";
        QTest::newRow("uuid form") << "12345678-90AB-CDEF-1234-567890ABCDEF" << tovik
                                   << "efa0829283e1468288b6a30a9eda8db7";
        QTest::newRow("not hex: the text is the key") << "not-a-hex-id" << tovik
                                                      << "e3a2ceaa72f04aca89d5dcd3fc99108c";
        QTest::newRow("another application")
            << "0123456789abcdef0123456789abcdef" << "org.example.other"
            << "3e5bf55a14024567905f5afb34604a91";
    }
    void appSpecificId() {
        QFETCH(QString, machineId);
        QFETCH(QString, applicationId);
        QFETCH(QString, expected);
        const QString id = appSpecificMachineId(machineId, applicationId);
        QCOMPARE(id, expected);
        QVERIFY(!id.contains(machineId.toLower()));
    }
};

QTEST_GUILESS_MAIN(TestMachineId)
#include "tst_machineid.moc"
