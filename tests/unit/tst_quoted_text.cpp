// Texts from outside, as messages quote them: cut short, control characters
// written out; and lines that other processes cause, a few in a while.

#include "core/LineRateLimit.h"
#include "core/QuotedText.h"

#include <QTest>

using namespace tovik;

class TestQuotedText : public QObject {
    Q_OBJECT

private slots:
    void quoted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "Ctrl+Alt+X" << "Ctrl+Alt+X";
        QTest::newRow("clear screen") << "\x1b[2Jgone" << "\\x1B[2Jgone";
        QTest::newRow("new line") << "a\nb\rc\td" << "a\\x0Ab\\x0Dc\\x09d";
        QTest::newRow("nul and del") << QStringView(u"a\u0000b\u007f", 4).toString() << "a\\x00b\\x7F";
        QTest::newRow("c1 csi") << QString::fromUtf16(u"\u009b2J") << "\\x9B2J";
        QTest::newRow("right-to-left override")
            << QString::fromUtf16(u"txt.\u202Egnp") << "txt.\\u202Egnp";
        QTest::newRow("isolate") << QString::fromUtf16(u"\u2066x\u2069") << "\\u2066x\\u2069";
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << "a\\u2028b";
        QTest::newRow("letters of any script stay")
            << QString::fromUtf16(u"Strg+ü 设置 ☺") << QString::fromUtf16(u"Strg+ü 设置 ☺");
        QTest::newRow("long: cut at the limit, then escaped")
            << QString(70, QLatin1Char('\x1b'))
            << QString("\\x1B").repeated(kQuotedTextLimit) + QChar(0x2026);
        QTest::newRow("never half a surrogate pair")
            << QString(kQuotedTextLimit - 1, QLatin1Char('a')) + QString::fromUtf16(u"😀😀")
            << QString(kQuotedTextLimit - 1, QLatin1Char('a')) + QChar(0x2026);
    }
    void quoted() {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(quotedText(text), quoted);
    }

    void linesInAWindow() {
        LineRateLimit limit(3, 1000);
        QStringList out;
        for (int at : {0, 10, 20, 30, 40, 999, 1000, 1001, 1002, 1003, 2500}) {
            QString line = QStringLiteral("line at %1").arg(at);
            if (limit.admit(line, at))
                out << line;
        }
        QCOMPARE(out, QStringList({"line at 0", "line at 10", "line at 20",
                                   "line at 1000 (3 more like it left out)", "line at 1001",
                                   "line at 1002", "line at 2500 (1 more like it left out)"}));
    }

    void aQuietWhileStartsAfresh() {
        LineRateLimit limit(1, 100);
        QString first = "a", second = "b", third = "c";
        QVERIFY(limit.admit(first, 5));
        QVERIFY(!limit.admit(second, 50));
        QVERIFY(limit.admit(third, 10'000));
        QCOMPARE(third, QString("c (1 more like it left out)"));
    }
};

QTEST_APPLESS_MAIN(TestQuotedText)
#include "tst_quoted_text.moc"
