// The single-instance guard's folder and lock: only a folder that belongs to
// this user alone is used (no other user can hold the lock and be handed our
// arguments), and the lock is never opened through a link.

#include "fakes/LogCapture.h"

#include "platform/common/HandOverMessage.h"
#include "platform/common/LocalSocketInstanceGuard.h"
#include "platform/common/PrivateRuntimeDirectory.h"
#include "platform/common/RunningCopyMessenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <future>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::Delivery)

namespace {

const QString kIdentifier = QStringLiteral("com.zelkat.tovik");

uid_t nobody() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : uid_t(-1);
}

// Runs `work` on a thread of its own while this thread's event loop serves
// the guard, and answers its result.
template <typename Work>
auto whileServing(Work work) {
    auto result = std::async(std::launch::async, std::move(work));
    // The worker's own waits are bounded: it ends, with or without an answer.
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        QTest::qWait(5);
    return result.get();
}

// Sends raw bytes as a hostile sender would and answers what came back.
QByteArray sendRaw(const QString& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(2000))
        return "not connected";
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QByteArray answer;
    while (socket.waitForReadyRead(8000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

mode_t modeOf(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestInstanceGuard : public QObject {
    Q_OBJECT

    // Under /tmp: the socket paths made below it must fit a socket address
    // (104 bytes on macOS, whose own $TMPDIR is long).
    QTemporaryDir m_tmp{QStringLiteral("/tmp/tovik-guard-XXXXXX")};
    // Its path with links resolved, as QDir::tempPath() answers it (on macOS
    // /tmp is a link to /private/tmp).
    QString m_root;
    QString m_fallback; // $TMPDIR/tovik-<uid>
    QString m_cache;    // $XDG_CACHE_HOME/tovik-<uid>, the next one

    // Prepares `path` as the case says: "missing", "ours 0700", "ours 0755",
    // "link to ours", "file", "nobody's 0700". False when the case needs root.
    bool prepare(const QString& path, const QString& kind) {
        const QByteArray name = QFile::encodeName(path);
        if (kind == "missing")
            return true;
        if (kind == "link to ours") {
            const QString target = path + "-target";
            QDir().mkpath(target);
            ::chmod(QFile::encodeName(target).constData(), 0700);
            return QFile::link(target, path);
        }
        if (kind == "file") {
            QFile file(path);
            return file.open(QIODevice::WriteOnly);
        }
        if (::mkdir(name.constData(), 0700) != 0)
            return false;
        if (kind == "ours 0755")
            return ::chmod(name.constData(), 0755) == 0;
        if (kind == "nobody's 0700")
            return ::getuid() == 0 && nobody() != uid_t(-1) &&
                   ::chown(name.constData(), nobody(), gid_t(-1)) == 0;
        return kind == "ours 0700";
    }

private slots:
    void init() {
        QVERIFY(m_tmp.isValid());
        m_root = QFileInfo(m_tmp.path()).canonicalFilePath();
        qputenv("TMPDIR", QFile::encodeName(m_root));
        qunsetenv("XDG_RUNTIME_DIR");
        m_fallback = m_root + QStringLiteral("/tovik-%1").arg(::getuid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_root + QStringLiteral("/cache")));
        m_cache = m_root + QStringLiteral("/cache/tovik-%1").arg(::getuid());
    }
    void cleanup() {
        // chown'd folders and links go with the temporary folder; start clean.
        for (const QFileInfo& entry : QDir(m_root).entryInfoList(
                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (entry.isSymLink() || entry.isFile())
                QFile::remove(entry.filePath());
            else
                QDir(entry.filePath()).removeRecursively();
        }
    }

    void fallbackFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("missing: made") << "missing" << true;
        QTest::newRow("ours, 0700") << "ours 0700" << true;
        QTest::newRow("ours, 0755") << "ours 0755" << false;
        QTest::newRow("a link to a private folder") << "link to ours" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("another user's, 0700") << "nobody's 0700" << false;
    }
    void fallbackFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        if (!prepare(m_fallback, kind))
            QSKIP("needs root to give a folder to another user");

        LogCapture log({"tovik.host"});
        const RuntimeDirectory dir = privateRuntimeDirectory();
        QVERIFY(!dir.path.isEmpty());
        QVERIFY2(isPrivateDirectory(dir.path), qPrintable(dir.path));
        QCOMPARE(dir.path, taken ? m_fallback : m_cache);
        // Either way a later copy finds the same folder: the guard holds.
        QVERIFY(dir.shared);
        QCOMPARE(sharedRuntimeDirectory(), dir.path);
        QCOMPARE(modeOf(dir.path), mode_t(0700));
        if (!taken) {
            // Said on stderr: the folder is refused, the user's own is used.
            const QString said = log.lines(QtWarningMsg).join("\n");
            QVERIFY2(said.contains(m_fallback) && said.contains(m_cache) &&
                         !said.contains("single-instance guard off"),
                     qPrintable(said));
        } else {
            QVERIFY(log.lines().isEmpty());
        }
    }

    // With the cache folder refused as well, a folder of this process alone.
    void freshFolderWhenBothAreRefused() {
        QVERIFY(prepare(m_fallback, "ours 0755"));
        QVERIFY(QDir().mkpath(QFileInfo(m_cache).path()));
        QVERIFY(prepare(m_cache, "ours 0755"));
        LogCapture log({"tovik.host"});
        const RuntimeDirectory dir = privateRuntimeDirectory();
        QVERIFY(dir.path.startsWith(m_fallback + "-"));
        QVERIFY(!dir.shared);
        QVERIFY(isPrivateDirectory(dir.path));
        const QString said = log.lines(QtWarningMsg).join("\n");
        QVERIFY2(said.contains(m_cache) && said.contains("single-instance guard off"),
                 qPrintable(said));
        QVERIFY(::rmdir(QFile::encodeName(dir.path).constData()) == 0);
    }

    void runtimeFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ours, 0700") << "ours 0700" << true;
        QTest::newRow("ours, 0755") << "ours 0755" << false;
        QTest::newRow("a link to a private folder") << "link to ours" << false;
        QTest::newRow("another user's, 0700") << "nobody's 0700" << false;
    }
    void runtimeFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        const QString runtime = m_root + "/runtime";
        if (!prepare(runtime, kind))
            QSKIP("needs root to give a folder to another user");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

        LogCapture log({"tovik.host"});
        const RuntimeDirectory dir = privateRuntimeDirectory();
        // Refused: the private fallback, still shared between copies.
        QCOMPARE(dir.path, taken ? runtime : m_fallback);
        QVERIFY(dir.shared);
        QCOMPARE(log.lines(QtWarningMsg).join("\n").contains(runtime), !taken);
    }

    void lockIsNeverOpenedThroughALink() {
        QVERIFY(prepare(m_fallback, "ours 0700"));
        const QString target = m_root + "/planted";
        QVERIFY(QFile::link(target, m_fallback + "/" + kIdentifier + ".lock"));

        LogCapture log({"tovik.host"});
        {
            LocalSocketInstanceGuard guard(kIdentifier);
            // Without a lock there is no telling: run, and say so.
            QCOMPARE(guard.claim({}), SingleInstanceGuard::Role::Primary);
        }
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY2(log.lines(QtWarningMsg).join("\n").contains("lock unavailable"),
                 qPrintable(log.lines().join("\n")));
    }

    void secondGuardHandsOverInThePrivateFolder() {
        LocalSocketInstanceGuard first(kIdentifier);
        QCOMPARE(first.claim({}), SingleInstanceGuard::Role::Primary);
        QVERIFY(QFileInfo::exists(m_fallback + "/" + kIdentifier + ".sock"));
        LocalSocketInstanceGuard second(kIdentifier);
        QCOMPARE(second.claim({"--x"}), SingleInstanceGuard::Role::Secondary);
    }

    // A folder whose socket path cannot be an address: no socket, said once,
    // and the lock still keeps a second copy from starting.
    void socketPathTooLongForAnAddress() {
        const QString deep = m_root + "/" + QString(110, 'd');
        QVERIFY(QDir().mkpath(deep));
        qputenv("TMPDIR", QFile::encodeName(deep));
        LogCapture log({"tovik.host"});
        LocalSocketInstanceGuard first(kIdentifier);
        QCOMPARE(first.claim({}), SingleInstanceGuard::Role::Primary);
        const QString folder = deep + QStringLiteral("/tovik-%1").arg(::getuid());
        QVERIFY(QFileInfo::exists(folder + "/" + kIdentifier + ".lock"));
        QVERIFY(!QFileInfo::exists(folder + "/" + kIdentifier + ".sock"));
        QVERIFY2(log.lines(QtWarningMsg).join("\n").contains("too long for a local socket"),
                 qPrintable(log.lines().join("\n")));
        QVERIFY(LocalSocketInstanceGuard::socketPath(folder, kIdentifier).isEmpty());
        QVERIFY(!LocalSocketInstanceGuard::socketPath(m_fallback, kIdentifier).isEmpty());

        LocalSocketInstanceGuard second(kIdentifier);
        QCOMPARE(second.claim({"--x"}), SingleInstanceGuard::Role::Secondary);
        QCOMPARE(sendToRunningCopy(kIdentifier, {"--quit"}), Delivery::NoRunningCopy);
    }

    void quittingClosesTheSocketAndFreesTheLock() {
        {
            LocalSocketInstanceGuard first(kIdentifier);
            QCOMPARE(first.claim({}), SingleInstanceGuard::Role::Primary);
        }
        QVERIFY(!QFileInfo::exists(m_fallback + "/" + kIdentifier + ".sock"));
        LocalSocketInstanceGuard next(kIdentifier);
        QCOMPARE(next.claim({}), SingleInstanceGuard::Role::Primary);
    }

    // -- commands to the running copy ------------------------------------------

    void commandIsAnsweredWhetherItWasTaken_data() {
        QTest::addColumn<bool>("take");
        QTest::addColumn<Delivery>("delivery");
        QTest::newRow("taken") << true << Delivery::Taken;
        QTest::newRow("ignored") << false << Delivery::Ignored;
    }
    void commandIsAnsweredWhetherItWasTaken() {
        QFETCH(bool, take);
        QFETCH(Delivery, delivery);
        LocalSocketInstanceGuard running(kIdentifier);
        QCOMPARE(running.claim({}), SingleInstanceGuard::Role::Primary);
        QStringList received;
        connect(&running, &SingleInstanceGuard::secondInstance, this,
                [&](const QStringList& arguments, const QString&, bool* taken) {
                    received = arguments;
                    *taken = take;
                });

        const QStringList sent{"tovik", "--toggle-drawing"};
        const Delivery answered =
            whileServing([&] { return sendToRunningCopy(kIdentifier, sent); });
        QCOMPARE(answered, delivery);
        QCOMPARE(received, sent);
    }

    void commandWithoutRunningCopyTakesNothing() {
        // No folder is made, no lock taken: a plain start right after runs.
        QCOMPARE(sendToRunningCopy(kIdentifier, {"tovik", "--quit"}), Delivery::NoRunningCopy);
        QVERIFY(!QFileInfo::exists(m_fallback));
        QVERIFY(prepare(m_fallback, "ours 0700"));
        QCOMPARE(sendToRunningCopy(kIdentifier, {"tovik", "--quit"}), Delivery::NoRunningCopy);
        QCOMPARE(QDir(m_fallback).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), {});
        LocalSocketInstanceGuard next(kIdentifier);
        QCOMPARE(next.claim({}), SingleInstanceGuard::Role::Primary);
    }

    void plainLaterStartStillHandsOver() {
        // As every copy has sent it: the message, then hang up at once.
        LocalSocketInstanceGuard running(kIdentifier);
        QCOMPARE(running.claim({}), SingleInstanceGuard::Role::Primary);
        QSignalSpy handedOver(&running, &SingleInstanceGuard::secondInstance);
        LocalSocketInstanceGuard later(kIdentifier);
        QCOMPARE(later.claim({"/usr/bin/tovik"}), SingleInstanceGuard::Role::Secondary);
        QTRY_COMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver.first().at(0).toStringList(), QStringList{"/usr/bin/tovik"});
        QCOMPARE(handedOver.first().at(1).toString(), QDir::currentPath());
    }

    void hostileSenderIsAnsweredAndIgnored_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray claimsFourBillion(4, '\xff');
        claimsFourBillion[3] = '\xfe';
        QTest::newRow("claims four billion arguments") << claimsFourBillion;
        QTest::newRow("larger than the limit")
            << encodeHandOver({{"tovik", QString(kHandOverLimit, QLatin1Char('x'))}, "/"});
        QTest::newRow("garbage after a message") << encodeHandOver({{"tovik"}, "/"}) + "junk";
    }
    void hostileSenderIsAnsweredAndIgnored() {
        QFETCH(QByteArray, bytes);
        LogCapture log({"tovik.host"});
        LocalSocketInstanceGuard running(kIdentifier);
        QCOMPARE(running.claim({}), SingleInstanceGuard::Role::Primary);
        QSignalSpy handedOver(&running, &SingleInstanceGuard::secondInstance);
        const QString path = LocalSocketInstanceGuard::socketPath(m_fallback, kIdentifier);

        const QByteArray answer = whileServing([&] { return sendRaw(path, bytes); });
        QCOMPARE(answer, QByteArray(kIgnoredAnswer));
        QCOMPARE(handedOver.size(), 0);
        QVERIFY2(log.lines(QtWarningMsg).join("\n").contains("ignored a message from another copy"),
                 qPrintable(log.lines().join("\n")));
        // Still serving: a well-formed command after it is taken.
        connect(&running, &SingleInstanceGuard::secondInstance, this,
                [](const QStringList&, const QString&, bool* taken) { *taken = true; });
        QCOMPARE(whileServing([&] { return sendToRunningCopy(kIdentifier, {"tovik", "--quit"}); }),
                 Delivery::Taken);
    }

    void stalledSenderIsDroppedAndOthersAreServed() {
        LogCapture log({"tovik.host"});
        LocalSocketInstanceGuard running(kIdentifier);
        QCOMPARE(running.claim({}), SingleInstanceGuard::Role::Primary);
        connect(&running, &SingleInstanceGuard::secondInstance, this,
                [](const QStringList&, const QString&, bool* taken) { *taken = true; });
        QLocalSocket stalled;
        stalled.connectToServer(LocalSocketInstanceGuard::socketPath(m_fallback, kIdentifier));
        QVERIFY(stalled.waitForConnected(2000));
        stalled.write(encodeHandOver({{"tovik", "--settings"}, "/"}).left(6));
        QVERIFY(stalled.waitForBytesWritten(2000));

        // Meanwhile a whole command is taken at once.
        QCOMPARE(whileServing([&] { return sendToRunningCopy(kIdentifier, {"tovik", "--quit"}); }),
                 Delivery::Taken);
        QTRY_COMPARE_WITH_TIMEOUT(stalled.state(), QLocalSocket::UnconnectedState, 15000);
        QVERIFY2(log.lines(QtWarningMsg).join("\n").contains("did not come whole; dropped"),
                 qPrintable(log.lines().join("\n")));
    }

    void freshFolderGoesWithTheGuard() {
        QVERIFY(prepare(m_fallback, "ours 0755"));
        QVERIFY(QDir().mkpath(QFileInfo(m_cache).path()));
        QVERIFY(prepare(m_cache, "ours 0755"));
        QString fresh;
        {
            LocalSocketInstanceGuard guard(kIdentifier);
            QCOMPARE(guard.claim({}), SingleInstanceGuard::Role::Primary);
            const QStringList made =
                QDir(m_root).entryList({QFileInfo(m_fallback).fileName() + "-*"}, QDir::Dirs);
            QCOMPARE(made.size(), 1);
            fresh = m_root + "/" + made.first();
            QVERIFY(QFileInfo::exists(fresh + "/" + kIdentifier + ".lock"));
        }
        QVERIFY(!QFileInfo::exists(fresh));
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
