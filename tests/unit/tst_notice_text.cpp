// What a notice of the sheet shows of a long message: a path with the home
// folder as "~" and only the middle of its folder left out, and a message
// wrapped to two lines instead of cut in its middle.

#include "pages/overlay/NoticeLines.h"
#include "pages/overlay/ShortPath.h"

#include <QFontMetrics>
#include <QTest>

using namespace tovik;

class TestNoticeText : public QObject {
    Q_OBJECT

private slots:
    void shortPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("home");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("shown");
        const QString file = "/home/user/Pictures/tovik-2024-05-01-101112.png";
        QTest::newRow("fits whole, home as ~")
            << file << "/home/user" << 80 << "~/Pictures/tovik-2024-05-01-101112.png";
        QTest::newRow("home with a trailing slash")
            << file << "/home/user/" << 80 << "~/Pictures/tovik-2024-05-01-101112.png";
        QTest::newRow("outside home stays as it is")
            << "/srv/shots/a.png" << "/home/user" << 80 << "/srv/shots/a.png";
        QTest::newRow("a home that is only a prefix of a name")
            << "/home/username/a.png" << "/home/user" << 80 << "/home/username/a.png";
        QTest::newRow("no home known") << "/tmp/a.png" << "" << 80 << "/tmp/a.png";
        QTest::newRow("the folder's middle gives way")
            << "/home/user/Pictures/Screenshots/Talks/2024/tovik-1.png" << "/home/user" << 30
            << "~/Picture…lks/2024/tovik-1.png";
        QTest::newRow("never the file name")
            << "/data/a/very/long/folder/tovik-2024-05-01-101112.png" << "/home/user" << 20
            << "…/tovik-2024-05-01-101112.png";
        QTest::newRow("just fits") << "/tmp/ab/c.png" << "" << 13 << "/tmp/ab/c.png";
        QTest::newRow("one short") << "/tmp/ab/c.png" << "" << 12 << "/tm…ab/c.png";
    }
    void shortPaths() {
        QFETCH(QString, path);
        QFETCH(QString, home);
        QFETCH(int, maxChars);
        QFETCH(QString, shown);
        const QString result =
            shortPath(path, home, [maxChars](const QString& s) { return s.size() <= maxChars; });
        QCOMPARE(result, shown);
        // The file name is always there whole.
        QVERIFY(result.endsWith(path.mid(path.lastIndexOf(u'/'))));
    }

    void longMessagesWrapToTwoLines_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("widthChars"); // the line's width, in the font's "x"
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << "Picture copied" << 40 << QStringList{"Picture copied"};
        QTest::newRow("broken between words, nothing left out")
            << "Picture copied to the clipboard" << 20
            << QStringList{"Picture copied to", "the clipboard"};
        QTest::newRow("a path breaks after a slash, not inside a name")
            << "Picture saved to ~/Pictures/tovik-1.png" << 24
            << QStringList{"Picture saved to ~/", "Pictures/tovik-1.png"};
    }
    void longMessagesWrapToTwoLines() {
        QFETCH(QString, message);
        QFETCH(int, widthChars);
        QFETCH(QStringList, lines);
        // Widths counted in characters need a fixed-width face: macOS has no
        // DejaVu, and its Qt does not pick one by the style hint alone.
        QFont font;
        font.setFamilies({"DejaVu Sans Mono", "Menlo"});
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(15);
        const int width = QFontMetrics(font).horizontalAdvance(QString(widthChars, u'x'));
        QCOMPARE(noticeLines(message, font, width, 2), lines);
    }

    void whatDoesNotFitInTwoLinesEndsWithAnEllipsis() {
        QFont font("DejaVu Sans Mono");
        font.setPixelSize(15);
        const int width = QFontMetrics(font).horizontalAdvance(QString(10, u'x'));
        const QStringList lines =
            noticeLines("one two three four five six seven eight nine ten", font, width, 2);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("one two"));
        QVERIFY2(lines[1].endsWith(u'…'), qPrintable(lines[1]));
    }
};

QTEST_MAIN(TestNoticeText)
#include "tst_notice_text.moc"
