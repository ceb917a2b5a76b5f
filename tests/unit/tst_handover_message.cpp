// What a later copy sends the running one: the bytes every version has sent
// still read the same, and no sender can make the reader allocate more than
// the message limit or take a damaged message for a whole one.

#include "platform/common/HandOverMessage.h"

#include <QDataStream>
#include <QTest>
#include <QtEndian>

using namespace tovik;
using State = ReadHandOver::State;

Q_DECLARE_METATYPE(ReadHandOver::State)

namespace {

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// As a copy without commands wrote it, straight from QDataStream.
QByteArray asQDataStream(const QStringList& arguments, const QString& folder) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << arguments << folder;
    return bytes;
}

} // namespace

class TestHandOverMessage : public QObject {
    Q_OBJECT

private slots:
    void readsWhatQDataStreamWrites_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain start") << QStringList{"/usr/bin/tovik"} << "/home/ann";
        QTest::newRow("command") << QStringList{"tovik", "--quit"} << "/";
        QTest::newRow("no arguments, null folder") << QStringList{} << QString();
        QTest::newRow("beyond the basic plane")
            << QStringList{"tovik", QString::fromUtf8("\xF0\x9F\x8E\xA8 绘图")} << "/tmp/ü";
    }
    void readsWhatQDataStreamWrites() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        const QByteArray bytes = asQDataStream(arguments, folder);
        QCOMPARE(encodeHandOver({arguments, folder}), bytes);

        const ReadHandOver read = decodeHandOver(bytes);
        QCOMPARE(read.state, State::Complete);
        QCOMPARE(read.message.arguments, arguments);
        QCOMPARE(read.message.workingDirectory, folder);
        QCOMPARE(read.message.workingDirectory.isNull(), folder.isNull());
    }

    void everyShorterPrefixIsIncomplete() {
        const QByteArray bytes = asQDataStream({"tovik", "--settings"}, "/home/ann");
        for (qsizetype n = 0; n < bytes.size(); ++n)
            QVERIFY2(decodeHandOver(bytes.left(n)).state == State::Incomplete,
                     qPrintable(QString::number(n)));
    }

    void hostileBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<State>("state");
        const QByteArray message = asQDataStream({"tovik"}, "/");
        QTest::newRow("a count of four billion arguments")
            << bigEndian(0xfffffffe) << State::Malformed;
        QTest::newRow("more arguments than could fit the limit")
            << bigEndian(kHandOverLimit / 4 + 1) << State::Malformed;
        QTest::newRow("a text of four gigabytes")
            << bigEndian(1) + bigEndian(0xfffffffe) << State::Malformed;
        QTest::newRow("a text longer than the limit")
            << bigEndian(1) + bigEndian(kHandOverLimit + 2) << State::Malformed;
        QTest::newRow("half a UTF-16 unit") << bigEndian(1) + bigEndian(3) + "abc"
                                            << State::Malformed;
        QTest::newRow("bytes after the message") << message + "x" << State::Malformed;
        QTest::newRow("over the limit")
            << message + QByteArray(kHandOverLimit, 'x') << State::Malformed;
        QTest::newRow("a text announced, not yet sent")
            << bigEndian(1) + bigEndian(2000) << State::Incomplete;
    }
    void hostileBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(State, state);
        const ReadHandOver read = decodeHandOver(bytes);
        QCOMPARE(read.state, state);
        if (state == State::Malformed)
            QVERIFY(!read.problem.isEmpty());
        QVERIFY(read.message.arguments.isEmpty());
    }

    void answersAreLinesWithinTheLimit() {
        for (const char* answer : {kTakenAnswer, kIgnoredAnswer}) {
            const QByteArray line(answer);
            QVERIFY(line.endsWith('\n'));
            QCOMPARE(line.count('\n'), 1);
            QVERIFY(line.size() < kAnswerLimit);
        }
        QVERIFY(QByteArray(kTakenAnswer) != QByteArray(kIgnoredAnswer));
    }
};

QTEST_GUILESS_MAIN(TestHandOverMessage)
#include "tst_handover_message.moc"
