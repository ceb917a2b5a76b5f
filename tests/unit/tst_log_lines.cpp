// Lines written from several threads at once each reach the stream whole:
// the desktop hook's thread and the main thread log at the same time.

#include "core/Logging.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace tovik;

class TestLogLines : public QObject {
    Q_OBJECT

private slots:
    void concurrentLinesStayWhole() {
        constexpr int kThreads = 4;
        constexpr int kLinesEach = 3000;
        QTemporaryFile capture;
        QVERIFY(capture.open());

        // stdout goes to the file while the threads write.
        std::fflush(stdout);
        const int savedStdout = ::dup(STDOUT_FILENO);
        QVERIFY(savedStdout >= 0);
        QVERIFY(::dup2(capture.handle(), STDOUT_FILENO) >= 0);
        installMessageHandler();
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([t] {
                for (int i = 0; i < kLinesEach; ++i)
                    qCInfo(lcHost).noquote()
                        << QStringLiteral("thread %1 line %2 {\"key\":\"<redacted>\"}").arg(t).arg(i);
            });
        }
        for (std::thread& writer : writers)
            writer.join();
        std::fflush(stdout);
        qInstallMessageHandler(nullptr);
        ::dup2(savedStdout, STDOUT_FILENO);
        ::close(savedStdout);

        QFile written(capture.fileName());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        QCOMPARE(lines.size(), kThreads * kLinesEach + 1); // the last is empty
        std::vector<int> nextLine(kThreads, 0);
        for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
            const QByteArray& line = lines.at(n);
            QVERIFY2(line.startsWith("thread ") && line.endsWith("{\"key\":\"<redacted>\"}"),
                     line.constData());
            const int thread = line.mid(7, 1).toInt();
            QCOMPARE(line, QStringLiteral("thread %1 line %2 {\"key\":\"<redacted>\"}")
                               .arg(thread)
                               .arg(nextLine[size_t(thread)]++)
                               .toUtf8());
        }
    }
};

QTEST_GUILESS_MAIN(TestLogLines)
#include "tst_log_lines.moc"
