// The key caps as a board draws them: the bubble as large as its caps plus
// its padding, each cap's border and face where the layout puts them, the
// bubble showing between caps, a mouse with only its pressed button filled,
// and the names style's bubble as large as its line.

#include "pages/overlay/echo/EchoBubble.h"
#include "pages/overlay/echo/EchoLayout.h"
#include "pages/overlay/echo/KeycapLayout.h"
#include "pages/overlay/echo/KeystrokeEcho.h"
#include "pages/shared/EchoFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::KeycapChord)

namespace {

constexpr int kFadeTimeoutMs = 10000;
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kMagenta = qRgb(255, 0, 255);

QString clickWords(const QString& key) {
    return key == "keys.leftClick" ? "LClick" : key == "keys.rightClick" ? "RClick" : key;
}

KeyboardSettings settingsFor(LabelStyle style) {
    KeyboardSettings settings;
    settings.labelStyle = style;
    settings.bgColor = "rgb(0 255 0)";
    settings.fgColor = "#ff00ff";
    return settings;
}

double capHeight() {
    return std::round(QFontMetricsF(echoFont()).height());
}

KeycapLayout expectedLayout(const KeycapRow& row) {
    QFont legendFont = echoFont();
    legendFont.setPixelSize(kKeycapLegendPx);
    const QFontMetricsF legends(legendFont);
    return layOutKeycaps(row, capHeight(), [&legends](const QString& text) {
        return legends.horizontalAdvance(text);
    });
}

bool near(QRgb pixel, int r, int g, int b) {
    const int tolerance = 4;
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

// The text colour at a fifth of its alpha over the bubble's green.
bool isFace(QRgb pixel) {
    return near(pixel, 51, 204, 51);
}

// Whether one of the three pixels from x on is the border's solid colour:
// a 2 px border covers one whole pixel wherever it lies.
bool borderAt(const QImage& image, int x, int y) {
    for (int i = 0; i < 3; ++i) {
        if (image.pixel(x + i, y) == kMagenta)
            return true;
    }
    return false;
}

// The longest horizontal run of face-coloured pixels.
int longestFaceRun(const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = isFace(image.pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

struct Shown {
    QRectF rect;
    QImage image;
};

// A page with its echo in a label style and an interface language.
struct Board {
    QWidget page;
    KeystrokeEcho echo;

    Board(LabelStyle style, const QString& language)
        : echo(sized(page), {SystemType::Linux, clickWords, LabelStyle::Names,
                             [language] { return language; }}) {
        echo.applySettings(settingsFor(style));
    }

    // A hidden page tells the bubble of no resize: it takes the page's size when made.
    static QWidget* sized(QWidget& page) {
        page.resize(1200, 700);
        return &page;
    }

    // Presses the keys and grabs the bubble once it has faded in.
    Shown show(const QStringList& keys) {
        for (const QString& key : keys)
            echo.press(key, false);
        EchoBubble* bubble = echo.bubble();
        if (!QTest::qWaitFor([&] { return bubble->opacity() == 1.0; }, kFadeTimeoutMs))
            qWarning("the bubble did not fade in");
        return {bubble->bubbleRect(),
                bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32)};
    }
};

} // namespace

class TestKeycapBubble : public QObject {
    Q_OBJECT

private slots:
    void capsWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<KeycapRow>("row");
        QTest::newRow("German chord") << "de-DE" << QStringList{"ControlLeft", "KeyC"}
                                      << KeycapRow{{{Keycap{"Strg"}, Keycap{"C"}}}};
        QTest::newRow("upper case") << "en-US" << QStringList{"ShiftLeft", "KeyA"}
                                    << KeycapRow{{{Keycap{"Shift"}, Keycap{"A"}}}};
        QTest::newRow("one letter") << "fr-FR" << QStringList{"KeyQ"} << KeycapRow{{{Keycap{"Q"}}}};
    }
    void capsWhereTheLayoutPutsThem() {
        QFETCH(QString, language);
        QFETCH(QStringList, keys);
        QFETCH(KeycapRow, row);
        Board board(LabelStyle::Keycaps, language);
        const auto [rect, image] = board.show(keys);

        const KeycapLayout layout = expectedLayout(row);
        QCOMPARE(rect.width(), layout.size.width() + 2 * kEchoPadHorizontalPx);
        QCOMPARE(rect.height(), capHeight() + 2 * kEchoPadVerticalPx);
        const QPointF origin = rect.topLeft() + QPointF(kEchoPadHorizontalPx, kEchoPadVerticalPx);
        const int belowTop = int(std::floor(origin.y())) + 5;
        for (const PlacedKeycap& cap : layout.caps) {
            const QRectF at = cap.rect.translated(origin);
            const int left = int(std::floor(at.left()));
            const int right = int(std::floor(at.right()));
            const int middle = int(at.center().y());
            QVERIFY2(borderAt(image, left, middle), qPrintable(cap.cap.legend));
            QVERIFY2(borderAt(image, right - 2, middle), qPrintable(cap.cap.legend));
            // The face near the top, above the legend, and the bubble beside the cap.
            QVERIFY2(isFace(image.pixel(left + 6, belowTop)), qPrintable(cap.cap.legend));
            QVERIFY2(isFace(image.pixel(right - 6, belowTop)), qPrintable(cap.cap.legend));
            QCOMPARE(image.pixel(right + 3, middle), kGreen);
            QCOMPARE(image.pixel(left - 3, middle), kGreen);
        }
        QVERIFY(longestFaceRun(image) >= capHeight() / 2);
    }

    void mouseFillsItsPressedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << "LClick" << true;
        QTest::newRow("right") << "RClick" << false;
    }
    void mouseFillsItsPressedButton() {
        QFETCH(QString, button);
        QFETCH(bool, left);
        Board board(LabelStyle::Keycaps, "en-US");
        const auto [rect, image] = board.show({button});
        QCOMPARE(board.echo.text(), "[ " + button + " ]");

        const double width = std::round(capHeight() * kMouseWidthShare);
        QCOMPARE(rect.width(), width + 2 * kEchoPadHorizontalPx);
        const QPointF origin = rect.topLeft() + QPointF(kEchoPadHorizontalPx, kEchoPadVerticalPx);
        const int buttons = int(origin.y() + capHeight() * 0.25);
        const int palm = int(origin.y() + capHeight() * 0.7);
        const QRgb leftButton = image.pixel(int(origin.x() + width * 0.3), buttons);
        const QRgb rightButton = image.pixel(int(origin.x() + width * 0.7), buttons);
        QCOMPARE(left ? leftButton : rightButton, kMagenta);
        QCOMPARE(left ? rightButton : leftButton, kGreen);
        QCOMPARE(image.pixel(int(origin.x() + width / 2), palm), kGreen);
    }

    // The names style draws its line as before: the bubble is the text's width.
    void namesStyleIsItsLine() {
        Board board(LabelStyle::Names, "de-DE");
        const auto [rect, image] = board.show({"ControlLeft", "KeyC"});
        QCOMPARE(board.echo.text(), QString("[ Ctrl+KeyC ]"));
        const QFontMetricsF metrics(echoFont());
        QCOMPARE(rect.width(),
                 metrics.horizontalAdvance(board.echo.text()) + 2 * kEchoPadHorizontalPx);
        QCOMPARE(rect.height(), metrics.height() + 2 * kEchoPadVerticalPx);
        // Antialiased glyph edges may pass through the face's colour, never a run of it.
        QVERIFY(longestFaceRun(image) < 10);
    }
};

QTEST_MAIN(TestKeycapBubble)
#include "tst_keycap_bubble.moc"
