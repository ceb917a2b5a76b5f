// Reading the bubble's colour texts, and the defaults for unusable ones.

#include "pages/shared/EchoColors.h"

#include <QTest>

using namespace tovik;

// Two table-driven checks: parse() feeds one text at a time to parseCssColor(), and defaults()
// gives resolveEchoColors() an optional text and background colour. Qt Test runs the slot ending
// in _data first, then the slot of the same name once for each row. Colours are compared through
// rgba(), that is as 8 bits per channel, so the rows also fix how fractions are rounded.
class TestColors : public QObject {
    Q_OBJECT

private slots:
    // Rows must stream their values in this column order and with these exact types, because
    // QFETCH in parse() looks a column up by name and type.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("colour");
        const auto rgba = [](int r, int g, int b, int a = 255) { return QColor(r, g, b, a); };

        QTest::newRow("default fg") << "rgba(190,255,255,1.0)" << true << rgba(190, 255, 255);
        // 0.5 of 255 is 127.5 and must come out as 128, so opacity is rounded and not cut off.
        QTest::newRow("default bg") << "rgba(0,0,0,0.5)" << true << rgba(0, 0, 0, 128);
        // Spaces around the text, the brackets and the commas are ignored; 0.25 of 255 is 63.75,
        // which rounds to 64.
        QTest::newRow("spaced commas")
            << "  rgba( 10 , 20 ,30 , 0.25 )  " << true << rgba(10, 20, 30, 64);
        QTest::newRow("rgb") << "rgb(1,2,3)" << true << rgba(1, 2, 3);
        QTest::newRow("upper case") << "RGB(1,2,3)" << true << rgba(1, 2, 3);
        // The function name does not fix the number of parts: rgba may lack its alpha, which then
        // means opaque, and rgb may carry one.
        QTest::newRow("rgba without alpha") << "rgba(1,2,3)" << true << rgba(1, 2, 3);
        QTest::newRow("rgb with alpha") << "rgb(1,2,3,0)" << true << rgba(1, 2, 3, 0);
        QTest::newRow("spaces") << "rgb(1 2 3)" << true << rgba(1, 2, 3);
        QTest::newRow("tabs") << "rgb(\t1\t2  3 )" << true << rgba(1, 2, 3);
        // With channels parted by spaces the alpha needs a slash before it; four bare words are
        // refused further down.
        QTest::newRow("slash alpha") << "rgb(1 2 3 / 0.5)" << true << rgba(1, 2, 3, 128);
        QTest::newRow("slash tight") << "rgba(1 2 3/50%)" << true << rgba(1, 2, 3, 128);
        // A percentage is taken of 255, so 50% is 127.5 and rounds to 128.
        QTest::newRow("percent channels") << "rgb(100%, 0%, 50%)" << true << rgba(255, 0, 128);
        QTest::newRow("decimals") << "rgb(10.4, 10.6, 0)" << true << rgba(10, 11, 0);
        // Numbers out of range are pulled to the nearest limit and the text stays valid: 300
        // becomes 255, -5 becomes 0, and alpha 1.5 becomes 1.
        QTest::newRow("clamped") << "rgba(300,-5,20,1.5)" << true << rgba(255, 0, 20, 255);
        QTest::newRow("negative alpha") << "rgba(1,2,3,-1)" << true << rgba(1, 2, 3, 0);
        QTest::newRow("hex 3") << "#abc" << true << rgba(0xaa, 0xbb, 0xcc);
        // Short hex doubles each digit, so D becomes 0xdd, and the fourth digit is the alpha.
        QTest::newRow("hex 4") << "#ABCD" << true << rgba(0xaa, 0xbb, 0xcc, 0xdd);
        QTest::newRow("hex 6") << "#102030" << true << rgba(0x10, 0x20, 0x30);
        // Alpha is the last pair here, as in CSS. QColor's own reading of eight hex digits takes
        // the first pair as alpha, so the two orders must not be mixed up.
        QTest::newRow("hex 8 alpha last") << "#10203040" << true << rgba(0x10, 0x20, 0x30, 0x40);
        QTest::newRow("hex padded") << "  #FfFfFf\n" << true << rgba(255, 255, 255);
        QTest::newRow("name") << "red" << true << rgba(255, 0, 0);
        QTest::newRow("transparent") << "transparent" << true << rgba(0, 0, 0, 0);

        // An invalid QColor fills the third column of the refused texts; parse() does not compare
        // it when valid is false.
        const QColor none;
        QTest::newRow("empty") << "" << false << none;
        QTest::newRow("blank") << "   " << false << none;
        QTest::newRow("hex 2") << "#12" << false << none;
        QTest::newRow("hex 5") << "#12345" << false << none;
        QTest::newRow("hex 7") << "#1234567" << false << none;
        QTest::newRow("hex 9") << "#123456789" << false << none;
        QTest::newRow("hex bad digit") << "#ggg" << false << none;
        QTest::newRow("hex inner space") << "#fff fff" << false << none;
        QTest::newRow("hash only") << "#" << false << none;
        QTest::newRow("two parts") << "rgb(1,2)" << false << none;
        QTest::newRow("five parts") << "rgb(1,2,3,4,5)" << false << none;
        QTest::newRow("two words") << "rgb(1 2)" << false << none;
        QTest::newRow("four words") << "rgb(1 2 3 4)" << false << none;
        // One text must keep to one way of separating: commas throughout, or spaces with an
        // optional slash.
        QTest::newRow("mixed separators") << "rgb(1,2 3)" << false << none;
        QTest::newRow("comma and slash") << "rgb(1, 2, 3 / 0.5)" << false << none;
        QTest::newRow("empty part") << "rgb(1,,3)" << false << none;
        QTest::newRow("empty alpha") << "rgb(1 2 3 / )" << false << none;
        QTest::newRow("two slashes") << "rgb(1 2 3 / 0.5 / 1)" << false << none;
        QTest::newRow("letters") << "rgb(a,b,c)" << false << none;
        QTest::newRow("not finite") << "rgb(inf,1,2)" << false << none;
        QTest::newRow("nan") << "rgb(nan,1,2)" << false << none;
        QTest::newRow("unclosed") << "rgb(1,2,3" << false << none;
        QTest::newRow("trailing text") << "rgb(1,2,3) x" << false << none;
        QTest::newRow("no parentheses") << "rgb 1,2,3" << false << none;
        QTest::newRow("other function") << "hsl(0, 0%, 0%)" << false << none;
        QTest::newRow("unknown name") << "notacolour" << false << none;
        QTest::newRow("number") << "12" << false << none;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, colour);
        const auto parsed = parseCssColor(text);
        QCOMPARE(parsed.has_value(), valid);
        // A failed QCOMPARE above has already left the method, so parsed holds a value whenever
        // this branch is taken.
        if (valid)
            QCOMPARE(parsed->rgba(), colour.rgba());
    }

    void defaults_data() {
        // Optional texts let the table tell a colour that was not given from one given as an empty
        // text.
        QTest::addColumn<std::optional<QString>>("fg");
        QTest::addColumn<std::optional<QString>>("bg");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        using S = std::optional<QString>;
        const QColor defaultText(190, 255, 255, 255);
        // Alpha 128 is the 8-bit form of the 0.5 in "rgba(0,0,0,0.5)".
        const QColor defaultBackground(0, 0, 0, 128);
        QTest::newRow("absent") << S{} << S{} << defaultText << defaultBackground;
        // Empty and blank texts count as unusable, with the same result as absent ones.
        QTest::newRow("empty") << S{""} << S{" "} << defaultText << defaultBackground;
        QTest::newRow("garbage") << S{"blue-ish"} << S{"rgb("} << defaultText << defaultBackground;
        // Alpha 0 is a usable value and must not be mistaken for a missing colour.
        QTest::newRow("both given")
            << S{"#123"} << S{"rgba(4,5,6,0)"} << QColor(0x11, 0x22, 0x33) << QColor(4, 5, 6, 0);
        // The two colours fall back separately: a bad text colour does not discard a good
        // background.
        QTest::newRow("one usable")
            << S{"oops"} << S{"rgb(7 8 9)"} << defaultText << QColor(7, 8, 9);
    }
    void defaults() {
        QFETCH(std::optional<QString>, fg);
        QFETCH(std::optional<QString>, bg);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        const EchoColors colours = resolveEchoColors(fg, bg);
        QCOMPARE(colours.text.rgba(), text.rgba());
        QCOMPARE(colours.background.rgba(), background.rgba());
    }
};

// QColor needs no GUI application object, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
