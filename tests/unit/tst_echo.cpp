// The keystroke echo: labels per OS type, the held-key lists through presses,
// releases, settings and clearing, the bubble's placement, and the bubble as
// drawn on a page.

#include "pages/overlay/echo/EchoBubble.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/overlay/echo/EchoLayout.h"
#include "pages/overlay/echo/EchoState.h"
#include "pages/overlay/echo/FadeCurve.h"
#include "pages/overlay/echo/KeyLabels.h"
#include "pages/overlay/echo/KeystrokeEcho.h"
#include "pages/shared/EchoColors.h"
#include "pages/shared/EchoFonts.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace tovik;

namespace {

// Text from code points, written independently of the table's own literals.
QString cp(std::initializer_list<char32_t> points) {
    return QString::fromUcs4(points.begin(), qsizetype(points.size()));
}

// A page catalogue with two languages, switched by assigning `language`.
struct FakeCatalogue {
    QString language = QStringLiteral("en-US");
    QHash<QString, QHash<QString, QString>> tables = {
        {"en-US",
         {{"keys.leftClick", "LClick"},
          {"keys.middleClick", "MClick"},
          {"keys.rightClick", "RClick"},
          {"keys.kp1", "NumPad 1"}}},
        {"zh-CN",
         {{"keys.leftClick", "鼠标左键"},
          {"keys.middleClick", "鼠标中键"},
          {"keys.rightClick", "鼠标右键"},
          {"keys.kp1", "小键盘1"}}},
    };
    QString translate(const QString& key) const { return tables[language].value(key, key); }
};

// Counts how many pixels of an image have exactly this colour.
int countPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

int countVisiblePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

// Records the regions painted on a widget.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

constexpr int kFadeTimeoutMs = 10000;

// A bubble on a shown 800x600 page, its paints recorded.
struct ShownBubble {
    QWidget page;
    EchoBubble* bubble;
    PaintRecorder recorder;

    ShownBubble() : bubble(new EchoBubble(&page)) {
        page.resize(800, 600);
        bubble->installEventFilter(&recorder);
        page.show();
    }
    // Shows "KeyA" and waits for the fade in to end.
    bool showKeyA() {
        if (!QTest::qWaitForWindowExposed(&page))
            return false;
        EchoState state;
        state.keys = {"KeyA"};
        bubble->setState(state);
        return QTest::qWaitFor([this] { return !bubble->isFading(); }, kFadeTimeoutMs);
    }
};

} // namespace

class TestEcho : public QObject {
    Q_OBJECT

private slots:
    // --- labels ---------------------------------------------------------------------------

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("label");
        const QString mac = "macos", linux_ = "linux", win = "windows";
        QTest::newRow("ctrl left mac") << "ControlLeft" << mac << "Ctrl";
        QTest::newRow("ctrl right win") << "ControlRight" << win << "Ctrl";
        QTest::newRow("shift right linux") << "ShiftRight" << linux_ << "Shift";
        QTest::newRow("alt mac") << "Alt" << mac << cp({0x2325});
        QTest::newRow("altgr mac") << "AltGr" << mac << cp({0x2325});
        QTest::newRow("alt linux") << "Alt" << linux_ << "Alt";
        QTest::newRow("altgr win") << "AltGr" << win << "Alt";
        QTest::newRow("meta mac") << "MetaLeft" << mac << cp({0x2318});
        QTest::newRow("meta right mac") << "MetaRight" << mac << cp({0x2318});
        QTest::newRow("meta linux") << "MetaLeft" << linux_ << "Super";
        QTest::newRow("meta win") << "MetaRight" << win << "Win";
        QTest::newRow("meta other os") << "MetaLeft"
                                       << "freebsd"
                                       << "Win";
        QTest::newRow("meta empty os") << "MetaLeft"
                                       << ""
                                       << "Win";
        QTest::newRow("num0") << "Num0" << linux_ << "0";
        QTest::newRow("num9") << "Num9" << mac << "9";
        QTest::newRow("prev mac") << "PreviousTrack" << mac << cp({0x23EE});
        QTest::newRow("prev linux") << "PreviousTrack" << linux_ << cp({0x23EE});
        QTest::newRow("prev win") << "PreviousTrack" << win << cp({0x23EE, 0xFE0F});
        QTest::newRow("next mac") << "NextTrack" << mac << cp({0x23ED});
        QTest::newRow("next win") << "NextTrack" << win << cp({0x23ED, 0xFE0F});
        QTest::newRow("playpause linux") << "PlayPause" << linux_ << cp({0x23EF});
        QTest::newRow("playpause other") << "PlayPause"
                                         << "haiku" << cp({0x23EF, 0xFE0F});
        QTest::newRow("pause mac unlisted") << "Pause" << mac << "Pause";
        QTest::newRow("pause linux unlisted") << "Pause" << linux_ << "Pause";
        QTest::newRow("pause win") << "Pause" << win << cp({0x23F8, 0xFE0F});
        QTest::newRow("page up") << "PageUp" << win << cp({'P', 'G', 0x25B2});
        QTest::newRow("page down") << "PageDown" << mac << cp({'P', 'G', 0x25BC});
        QTest::newRow("escape") << "Escape" << linux_ << "Esc";
        QTest::newRow("return") << "Return" << linux_ << cp({0x21A9});
        QTest::newRow("tab") << "Tab" << mac << cp({0x21E5});
        QTest::newRow("up") << "UpArrow" << linux_ << cp({0x2B06});
        QTest::newRow("down") << "DownArrow" << linux_ << cp({0x2B07});
        QTest::newRow("left") << "LeftArrow" << win << cp({0x2B05});
        QTest::newRow("right") << "RightArrow" << mac << cp({0x27A1});
        QTest::newRow("mute") << "VolumeMute" << linux_ << cp({0x1F507});
        QTest::newRow("backquote") << "BackQuote" << linux_ << "`";
        QTest::newRow("semicolon") << "SemiColon" << linux_ << ";";
        QTest::newRow("quote") << "Quote" << linux_ << "'";
        QTest::newRow("comma") << "Comma" << linux_ << ",";
        QTest::newRow("dot") << "Dot" << linux_ << ".";
        QTest::newRow("slash") << "Slash" << linux_ << "/";
        QTest::newRow("left bracket") << "LeftBracket" << linux_ << "[";
        QTest::newRow("right bracket") << "RightBracket" << linux_ << "]";
        QTest::newRow("backslash") << "BackSlash" << linux_ << QString(QChar('\\'));
        QTest::newRow("minus") << "Minus" << linux_ << "-";
        QTest::newRow("equal") << "Equal" << linux_ << "=";
        QTest::newRow("kp0") << "Kp0" << linux_ << "<keys.kp0>";
        QTest::newRow("kp9") << "Kp9" << mac << "<keys.kp9>";
        QTest::newRow("kp delete") << "KpDelete" << win << "<keys.kpDelete>";
        QTest::newRow("kp divide") << "KpDivide" << win << "<keys.kpDivide>";
        QTest::newRow("kp multiply") << "KpMultiply" << win << "<keys.kpMultiply>";
        QTest::newRow("kp minus") << "KpMinus" << win << "<keys.kpMinus>";
        QTest::newRow("kp plus") << "KpPlus" << win << "<keys.kpPlus>";
        QTest::newRow("left click") << "LClick" << mac << "<keys.leftClick>";
        QTest::newRow("middle click") << "MClick" << linux_ << "<keys.middleClick>";
        QTest::newRow("right click") << "RClick" << win << "<keys.rightClick>";
        QTest::newRow("unlisted letter") << "KeyA" << mac << "KeyA";
        QTest::newRow("unlisted space") << "Space" << linux_ << "Space";
        QTest::newRow("unlisted f5") << "F5" << win << "F5";
        QTest::newRow("case matters") << "escape" << linux_ << "escape";
        QTest::newRow("unknown") << "Unknown(62)" << linux_ << "Unknown(62)";
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, osType);
        QFETCH(QString, label);
        const TranslateKey bracket = [](const QString& key) { return "<" + key + ">"; };
        QCOMPARE(keyLabel(name, choiceNamed<SystemType>(osType), bracket), label);
    }

    void tableHasEachNameOnce() {
        QSet<QString> seen;
        for (const KeyLabelRow& row : keyLabels()) {
            const QString name = QString::fromUtf16(row.keyName.data(), row.keyName.size());
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
            for (const LabelCell& cell : row.columns) {
                if (cell.kind == LabelCell::Translation)
                    QVERIFY(QStringView(cell.text).startsWith(u"keys."));
                if (cell.kind == LabelCell::Fixed)
                    QVERIFY(!cell.text.empty());
            }
        }
        QCOMPARE(seen.size(), 61);
    }

    void translationHappensAtLookup() {
        FakeCatalogue catalogue;
        const KeyLabelSource labels{SystemType::Linux,
                                    [&](const QString& k) { return catalogue.translate(k); }};
        QCOMPARE(labels.label("Kp1"), QString("NumPad 1"));
        catalogue.language = "zh-CN";
        QCOMPARE(labels.label("Kp1"), QString("小键盘1"));
    }

    // --- key lists ------------------------------------------------------------------------

    // Steps: "+Name" press, "+!Name" press while the board has focus, "-Name"
    // release, "clear", "lang=<code>", "settings" followed by "preview" and/or
    // "clicks" (a whole new settings record). After each step the text must be
    // the matching entry of texts.
    void scenarios_data() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("left and right control")
            << "linux"
            << QStringList{"+ControlLeft", "+ControlRight", "-ControlRight", "-ControlLeft"}
            << QStringList{"[ Ctrl ]", "[ Ctrl ]", "", ""};
        QTest::newRow("either control releases")
            << "windows" << QStringList{"+ControlRight", "+ControlLeft", "+KeyC", "-ControlLeft"}
            << QStringList{"[ Ctrl ]", "[ Ctrl ]", "[ Ctrl+KeyC ]", "[ KeyC ]"};
        QTest::newRow("mac command option a")
            << "macos" << QStringList{"+MetaLeft", "+Alt", "+KeyA"}
            << QStringList{"[ ⌘ ]", "[ ⌘+⌥ ]", "[ ⌘+⌥+KeyA ]"};
        QTest::newRow("linux super a") << "linux" << QStringList{"+MetaLeft", "+KeyA"}
                                       << QStringList{"[ Super ]", "[ Super+KeyA ]"};
        QTest::newRow("windows win a") << "windows" << QStringList{"+MetaRight", "+KeyA"}
                                       << QStringList{"[ Win ]", "[ Win+KeyA ]"};
        QTest::newRow("modifiers lead")
            << "linux" << QStringList{"+KeyA", "+ShiftLeft", "+KeyB", "-KeyA"}
            << QStringList{"[ KeyA ]", "[ Shift+KeyA ]", "[ Shift+KeyA+KeyB ]", "[ Shift+KeyB ]"};
        QTest::newRow("repeat press once")
            << "linux" << QStringList{"+KeyA", "+KeyA", "+ShiftLeft", "+ShiftRight", "-KeyA"}
            << QStringList{"[ KeyA ]", "[ KeyA ]", "[ Shift+KeyA ]", "[ Shift+KeyA ]", "[ Shift ]"};
        QTest::newRow("ignored keys")
            << "linux" << QStringList{"+NumLock", "+VolumeUp", "+VolumeDown",  "+Unknown(179)",
                                      "+KeyA",    "-NumLock",  "-Unknown(179)"}
            << QStringList{"", "", "", "", "[ KeyA ]", "[ KeyA ]", "[ KeyA ]"};
        QTest::newRow("mute is not ignored")
            << "linux" << QStringList{"+VolumeMute"} << QStringList{"[ 🔇 ]"};
        QTest::newRow("click echo absent")
            << "linux" << QStringList{"+LClick", "+RClick", "+MClick"} << QStringList{"", "", ""};
        QTest::newRow("click echo on en-US")
            << "macos" << QStringList{"settings clicks", "+LClick", "+RClick", "-LClick", "-RClick"}
            << QStringList{"", "[ LClick ]", "[ LClick+RClick ]", "[ RClick ]", ""};
        QTest::newRow("click echo on zh-CN")
            << "linux" << QStringList{"lang=zh-CN", "settings clicks", "+MClick"}
            << QStringList{"", "", "[ 鼠标中键 ]"};
        QTest::newRow("click echo switched off")
            << "linux" << QStringList{"settings clicks", "settings", "+LClick"}
            << QStringList{"", "", ""};
        QTest::newRow("focused board drops presses")
            << "linux" << QStringList{"+ShiftLeft", "+!KeyA", "+!ControlLeft", "-ShiftLeft"}
            << QStringList{"[ Shift ]", "[ Shift ]", "[ Shift ]", ""};
        QTest::newRow("preview") << "linux" << QStringList{"settings preview", "+KeyA", "settings"}
                                 << QStringList{"[ 实时预览 ]", "[ 实时预览+KeyA ]", ""};
        QTest::newRow("settings keep modifiers")
            << "linux"
            << QStringList{"+ShiftLeft", "+KeyA", "settings preview", "settings", "-ShiftLeft"}
            << QStringList{"[ Shift ]", "[ Shift+KeyA ]", "[ Shift+实时预览 ]", "[ Shift ]", ""};
        QTest::newRow("clear while held")
            << "linux"
            << QStringList{"+ControlLeft", "+KeyA", "clear", "-KeyA", "-ControlLeft", "+KeyB"}
            << QStringList{"[ Ctrl ]", "[ Ctrl+KeyA ]", "", "", "", "[ KeyB ]"};
        QTest::newRow("language change while held")
            << "linux"
            << QStringList{"settings clicks", "+LClick", "lang=zh-CN", "-LClick", "clear"}
            << QStringList{"", "[ LClick ]", "[ LClick ]", "[ LClick ]", ""};
        QTest::newRow("release of a key not held")
            << "linux" << QStringList{"+KeyA", "-KeyZ"} << QStringList{"[ KeyA ]", "[ KeyA ]"};
        QTest::newRow("translated keypad")
            << "windows" << QStringList{"+Kp1", "lang=zh-CN", "+Kp1"}
            << QStringList{"[ NumPad 1 ]", "[ NumPad 1 ]", "[ NumPad 1+小键盘1 ]"};
    }
    void scenarios() {
        QFETCH(QString, osType);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, texts);
        QCOMPARE(steps.size(), texts.size());

        FakeCatalogue catalogue;
        QWidget page;
        page.resize(800, 600);
        KeystrokeEcho echo(&page,
                           {choiceNamed<SystemType>(osType),
                            [&](const QString& k) { return catalogue.translate(k); }});

        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step.startsWith("+!")) {
                echo.press(step.mid(2), true);
            } else if (step.startsWith('+')) {
                echo.press(step.mid(1), false);
            } else if (step.startsWith('-')) {
                echo.release(step.mid(1));
            } else if (step == "clear") {
                echo.clear();
            } else if (step.startsWith("lang=")) {
                catalogue.language = step.mid(5);
            } else if (step.startsWith("settings")) {
                KeyboardSettings settings;
                if (step.contains("preview"))
                    settings.preview = true;
                settings.enableClickEcho = step.contains("clicks");
                echo.applySettings(settings);
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            QVERIFY2(echo.text() == texts[i],
                     qPrintable(QString("after %1: %2").arg(step, echo.text())));
            QCOMPARE(echo.bubble()->text(), texts[i]);
        }
    }

    void releaseRemovesEveryEqualEntry() {
        // Two names with one label: the state may hold a label only once, but a
        // release must also clean up a list assembled elsewhere.
        EchoState state;
        state.keys = {"KeyA", "Esc", "KeyA"};
        state.modifierKeys = {"Ctrl", "Shift", "Ctrl"};
        const KeyLabelSource labels{SystemType::Linux, {}};
        state = releaseKey(state, "KeyA", labels);
        QCOMPARE(state.keys, QStringList{"Esc"});
        state = releaseKey(state, "ControlRight", labels);
        QCOMPARE(state.modifierKeys, QStringList{"Shift"});
        // A modifier release looks only in the modifier list.
        state.keys = {"Shift"};
        state = releaseKey(state, "ShiftLeft", labels);
        QCOMPARE(state.keys, QStringList{"Shift"});
        QVERIFY(state.modifierKeys.isEmpty());
    }

    void settingsPlacement_data() {
        QTest::addColumn<std::optional<double>>("offsetX");
        QTest::addColumn<std::optional<double>>("offsetY");
        QTest::addColumn<std::optional<double>>("scale");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("s");
        using O = std::optional<double>;
        QTest::newRow("absent") << O{} << O{} << O{} << 0.0 << 0.0 << 1.0;
        QTest::newRow("given") << O{2} << O{-1.5} << O{2.5} << 2.0 << -1.5 << 2.5;
        QTest::newRow("scale zero kept") << O{} << O{3} << O{0} << 0.0 << 3.0 << 0.0;
    }
    void settingsPlacement() {
        QFETCH(std::optional<double>, offsetX);
        QFETCH(std::optional<double>, offsetY);
        QFETCH(std::optional<double>, scale);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, s);
        EchoState before;
        before.offsetX = 7;
        before.offsetY = 7;
        before.scale = 7;
        before.modifierKeys = {"Ctrl"};
        before.keys = {"KeyA"};
        KeyboardSettings settings;
        settings.offsetX = offsetX.value_or(settings.offsetX);
        settings.offsetY = offsetY.value_or(settings.offsetY);
        settings.scale = scale.value_or(settings.scale);
        const EchoState after = applyEchoSettings(before, settings);
        QCOMPARE(after.offsetX, x);
        QCOMPARE(after.offsetY, y);
        QCOMPARE(after.scale, s);
        QCOMPARE(after.modifierKeys, QStringList{"Ctrl"});
        QVERIFY(after.keys.isEmpty());

        const EchoState cleared = clearEcho(after);
        QVERIFY(cleared.modifierKeys.isEmpty() && cleared.keys.isEmpty());
        QCOMPARE(cleared.offsetX, x);
        QCOMPARE(cleared.offsetY, y);
        QCOMPARE(cleared.scale, s);
    }

    void text_data() {
        QTest::addColumn<QStringList>("modifiers");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringList{} << QStringList{} << "";
        QTest::newRow("example") << QStringList{"⌘", "Shift"} << QStringList{"KeyA"}
                                 << "[ ⌘+Shift+KeyA ]";
        QTest::newRow("modifiers only") << QStringList{"Ctrl"} << QStringList{} << "[ Ctrl ]";
        QTest::newRow("keys only")
            << QStringList{} << QStringList{"KeyA", "KeyB"} << "[ KeyA+KeyB ]";
    }
    void text() {
        QFETCH(QStringList, modifiers);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        EchoState state;
        state.modifierKeys = modifiers;
        state.keys = keys;
        QCOMPARE(echoText(state), text);
    }

    // --- placement ------------------------------------------------------------------------

    void placement_data() {
        QTest::addColumn<QSizeF>("textSize");
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("drawn");
        // Page 1920 x 1080: row centre x 928, bubble bottom 1000.
        const QSizeF text(100, 60); // bubble 132 x 76
        QTest::newRow("base") << text << 0.0 << 0.0 << 1.0 << QRectF(862, 924, 132, 76);
        QTest::newRow("offsets 2,1") << text << 2.0 << 1.0 << 1.0 << QRectF(894, 908, 132, 76);
        QTest::newRow("negative offsets")
            << text << -3.0 << -2.0 << 1.0 << QRectF(814, 956, 132, 76);
        QTest::newRow("scale 0 is 1") << text << 0.0 << 0.0 << 0.0 << QRectF(862, 924, 132, 76);
        QTest::newRow("scale 2 about centre")
            << text << 0.0 << 0.0 << 2.0 << QRectF(796, 886, 264, 152);
        QTest::newRow("offset not scaled")
            << text << 2.0 << 1.0 << 2.0 << QRectF(828, 870, 264, 152);
        QTest::newRow("scale 0.5") << text << 0.0 << 0.0 << 0.5 << QRectF(895, 943, 66, 38);
        QTest::newRow("empty text keeps padding")
            << QSizeF(0, 0) << 0.0 << 0.0 << 1.0 << QRectF(912, 984, 32, 16);
    }
    void placement() {
        QFETCH(QSizeF, textSize);
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(double, scale);
        QFETCH(QRectF, drawn);
        const auto placed = placeEchoBubble(QSizeF(1920, 1080), textSize, offsetX, offsetY, scale);
        QCOMPARE(placed.drawnRect(), drawn);
    }

    // --- the bubble on a page -------------------------------------------------------------

    void fontIsCarriedFiraCode() {
        QVERIFY(loadEchoFonts());
        const QFontInfo info(echoFont());
        QCOMPARE(info.family(), QString("Fira Code"));
        QCOMPARE(info.pixelSize(), 48);
        QCOMPARE(info.weight(), int(QFont::Bold));
    }

    void bubbleDrawnAndFaded_data() {
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<double>("scale");
        QTest::newRow("base") << 0.0 << 0.0 << 1.0;
        QTest::newRow("offsets 2,1") << 2.0 << 1.0 << 1.0;
        QTest::newRow("scale 0") << 0.0 << 0.0 << 0.0;
        QTest::newRow("scale 1.5 offsets -4,3") << -4.0 << 3.0 << 1.5;
    }
    void bubbleDrawnAndFaded() {
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(double, scale);
        const QRgb green = qRgb(0, 255, 0);
        const QRgb magenta = qRgb(255, 0, 255);

        QWidget page;
        page.resize(1200, 700);
        KeystrokeEcho echo(&page, {SystemType::Linux, {}});
        KeyboardSettings settings;
        settings.preview = true;
        settings.offsetX = offsetX;
        settings.offsetY = offsetY;
        settings.scale = scale;
        settings.bgColor = "rgb(0 255 0)";
        settings.fgColor = "#ff00ff";
        echo.applySettings(settings);
        echo.press("KeyA", false);
        EchoBubble* bubble = echo.bubble();
        QCOMPARE(bubble->geometry(), page.rect());
        QCOMPARE(bubble->text(), QString("[ 实时预览+KeyA ]"));
        QTRY_COMPARE_WITH_TIMEOUT(bubble->opacity(), 1.0, kFadeTimeoutMs);

        // Centre: 32 px left of the page centre, moved offsetX em right; the
        // unscaled bottom edge 80 px above the page bottom, moved offsetY em up.
        const double s = scale == 0 ? 1 : scale;
        const QRectF rect = bubble->bubbleRect();
        const double height = rect.height() / s;
        QCOMPARE(rect.center().x(), 600 - 32 + offsetX * 16);
        QCOMPARE(rect.center().y() + height / 2, 700 - 80 - offsetY * 16);

        const QImage image = bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int midY = qRound(rect.center().y());
        QCOMPARE(image.pixel(qRound(rect.left() + 6 * s), midY), green);
        QCOMPARE(qAlpha(image.pixel(qRound(rect.left()) - 3, midY)), 0);
        QCOMPARE(qAlpha(image.pixel(qRound(rect.center().x()), qRound(rect.bottom()) + 3)), 0);
        QVERIFY(countPixels(image, magenta) > 0); // the text
        // Nothing outside the bubble.
        const QImage outside = image.copy(0, 0, image.width(), qRound(rect.top()) - 2);
        QCOMPARE(countVisiblePixels(outside), 0);

        echo.clear();
        QVERIFY(bubble->isFading());
        QTRY_COMPARE_WITH_TIMEOUT(bubble->opacity(), 0.0, kFadeTimeoutMs);
        const QImage after = bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(countPixels(after, green), 0);
        QCOMPARE(countVisiblePixels(after), 0);
    }

    void defaultColoursBeforeSettings() {
        QWidget page;
        page.resize(400, 300);
        KeystrokeEcho echo(&page, {SystemType::Linux, {}});
        echo.press("KeyA", false);
        QTRY_COMPARE_WITH_TIMEOUT(echo.bubble()->opacity(), 1.0, kFadeTimeoutMs);
        const QRectF rect = echo.bubble()->bubbleRect();
        const QImage image = echo.bubble()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Half-transparent black: alpha 128 (premultiplied or not, rgb 0).
        const QRgb pixel = image.pixel(qRound(rect.left() + 6), qRound(rect.center().y()));
        QCOMPARE(qAlpha(pixel), 128);
        QCOMPARE(qRed(pixel) + qGreen(pixel) + qBlue(pixel), 0);
    }

    // The fade is CSS's `ease`, cubic-bezier(0.25, 0.1, 0.25, 1): points of
    // the curve worked out apart from the code (bisection on its parametric
    // form), and the curve's own parametric points read back through x.
    void fadeFollowsTheCssEaseCurve_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("progress");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("0.005") << 0.0049 << 0.0020761681;
        QTest::newRow("0.1") << 0.1 << 0.0947963057;
        QTest::newRow("0.25") << 0.25 << 0.4085105914;
        QTest::newRow("0.5") << 0.5 << 0.8024033876;
        QTest::newRow("0.75") << 0.75 << 0.9604589783;
        QTest::newRow("0.9") << 0.9 << 0.9943164775;
        QTest::newRow("end") << 1.0 << 1.0;
    }
    void fadeFollowsTheCssEaseCurve() {
        QFETCH(double, t);
        QFETCH(double, progress);
        QVERIFY2(std::abs(fadeProgress(t) - progress) < 1e-6,
                 qPrintable(QString::number(fadeProgress(t), 'g', 12)));

        const CubicBezierTiming ease(0.25, 0.1, 0.25, 1.0);
        for (double s = 0.0; s <= 1.0; s += 0.01)
            QVERIFY(std::abs(ease.valueAt(ease.xAt(s)) - ease.yAt(s)) < 1e-5);
        // A steep curve too, where the solver cannot rely on Newton's steps.
        const CubicBezierTiming steep(0.9, 0.0, 0.1, 1.0);
        for (double s = 0.0; s <= 1.0; s += 0.01)
            QVERIFY(std::abs(steep.valueAt(steep.xAt(s)) - steep.yAt(s)) < 1e-4);
    }

    // From nothing on screen, the first frame of a fade comes the moment it
    // changes a pixel, well inside the first refresh interval.
    void fadeInDrawsItsFirstFrameWhenAPixelChanges() {
        QWidget page;
        page.resize(400, 300);
        EchoBubble bubble(&page);
        EchoState state;
        state.keys = {"KeyA"};
        bubble.setState(state);
        QVERIFY(bubble.opacity() < 1.0 / 512); // the frame of the press: nothing drawn yet
        QVERIFY(bubble.isAnimating());
        const int first = bubble.msUntilNextFrame();
        QVERIFY2(first >= 1 && first <= 4, qPrintable(QString::number(first)));
        QTRY_VERIFY_WITH_TIMEOUT(bubble.opacity() > 0.0, 1000);
    }

    void fadeRunsOnlyOnChange() {
        QWidget page;
        page.resize(400, 300);
        EchoBubble bubble(&page);
        EchoState state;
        bubble.setState(state);
        QVERIFY(!bubble.isFading());
        QCOMPARE(bubble.opacity(), 0.0);

        state.keys = {"KeyA"};
        bubble.setState(state);
        QVERIFY(bubble.isFading());
        QTRY_VERIFY_WITH_TIMEOUT(!bubble.isFading(), kFadeTimeoutMs);
        QCOMPARE(bubble.opacity(), 1.0);

        state.keys = {"KeyA", "KeyB"};
        bubble.setState(state);
        QVERIFY(!bubble.isFading());
        bubble.setState(state);
        QVERIFY(!bubble.isFading());
        QCOMPARE(bubble.opacity(), 1.0);

        // Emptied and filled again before the fade ends: back to full from where it was.
        state.keys.clear();
        bubble.setState(state);
        QVERIFY(bubble.isFading());
        state.keys = {"KeyC"};
        bubble.setState(state);
        QVERIFY(bubble.isFading());
        QTRY_VERIFY_WITH_TIMEOUT(!bubble.isFading(), kFadeTimeoutMs);
        QCOMPARE(bubble.opacity(), 1.0);
    }

    void repaintsOnlyBubbleRects() {
        ShownBubble shown;
        EchoBubble* bubble = shown.bubble;
        PaintRecorder& recorder = shown.recorder;
        QVERIFY(shown.showKeyA());
        QTRY_VERIFY(!bubble->isAnimating()); // the last fade frame is painted
        QVERIFY(recorder.paints > 0);
        const QRect before = bubble->bubbleRect().toAlignedRect();

        recorder.painted = QRegion();
        recorder.paints = 0;
        EchoState state;
        state.keys = {"KeyA", "KeyB"};
        state.offsetY = 8; // 128 px up, well clear of where it was
        bubble->setState(state);
        QTRY_VERIFY(!bubble->isAnimating());
        QVERIFY(recorder.paints > 0);
        const QRect after = bubble->bubbleRect().toAlignedRect();
        QVERIFY(!before.intersects(after));

        const QRegion allowed =
            QRegion(before.adjusted(-2, -2, 2, 2)) + after.adjusted(-2, -2, 2, 2);
        QVERIFY(recorder.painted.subtracted(allowed).isEmpty());
        QVERIFY(recorder.painted.intersects(before));
        QVERIFY(recorder.painted.intersects(after));
    }

    // Keys faster than the screen refreshes: each frame draws the latest
    // state, and no more frames than the screen can show are drawn.
    void fastChangesShareFrames() {
        ShownBubble shown;
        EchoBubble* bubble = shown.bubble;
        PaintRecorder& recorder = shown.recorder;
        QVERIFY(shown.showKeyA());
        QTRY_VERIFY(!bubble->isAnimating()); // one quiet frame, then no timer
        EchoState state;
        recorder.paints = 0;

        QElapsedTimer clock;
        clock.start();
        const QStringList keys = {"KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI"};
        for (const QString& key : keys) {
            state.keys = {key};
            bubble->setState(state);
            QCoreApplication::processEvents();
        }
        const qint64 elapsedMs = clock.elapsed();
        QCOMPARE(bubble->text(), echoText(state));
        QTRY_VERIFY(!bubble->isAnimating());
        const QScreen* screen = shown.page.screen();
        const double intervalMs = 1000.0 / (screen && screen->refreshRate() > 0
                                                ? screen->refreshRate()
                                                : 60.0);
        // The first change at once, then one frame per interval at most.
        QVERIFY2(recorder.paints <= 2 + elapsedMs / intervalMs,
                 qPrintable(QString("%1 paints in %2 ms").arg(recorder.paints).arg(elapsedMs)));
        QVERIFY(recorder.paints >= 1);

        // The last frame drew the last key: same pixels as a bubble given it at once.
        QWidget refPage;
        refPage.resize(800, 600);
        EchoBubble* reference = new EchoBubble(&refPage);
        reference->setState(state);
        QTRY_VERIFY_WITH_TIMEOUT(!reference->isFading(), kFadeTimeoutMs);
        QCOMPARE(bubble->grab().toImage(), reference->grab().toImage());
    }

    // A key pressed and released at once (a click, mostly) starts a fade that
    // never gets visible: no frame of it paints, and its timer rests instead
    // of ticking; a change that comes meanwhile is still drawn at the next frame.
    void invisibleFadeRestsUntilAChange() {
        ShownBubble shown;
        EchoBubble* bubble = shown.bubble;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
        QCoreApplication::processEvents();
        shown.recorder.paints = 0;
        const int interval = frameIntervalMs(bubble);

        EchoState state;
        state.keys = {"LClick"};
        bubble->setState(state);
        bubble->setState(EchoState());
        QVERIFY(bubble->isFading());
        // Once the emptied bubble's first frame is drawn, the rest of the fade
        // draws the same nothing: one wake-up at its end.
        QTRY_VERIFY_WITH_TIMEOUT(bubble->msUntilNextFrame() > 4 * interval, kFadeTimeoutMs);

        state.keys = {"KeyB"};
        bubble->setState(state);
        QVERIFY(bubble->msUntilNextFrame() <= interval);
        bubble->setState(EchoState());
        QTRY_VERIFY_WITH_TIMEOUT(!bubble->isAnimating(), kFadeTimeoutMs);
        QCOMPARE(bubble->opacity(), 0.0);
        QCOMPARE(shown.recorder.paints, 0);
    }

    // Mid-fade, box and text are each drawn at the fade's opacity, as when
    // painted straight with QPainter::setOpacity.
    void halfFadedBubbleMatchesStraightPainting() {
        QWidget page;
        page.resize(600, 400);
        EchoBubble bubble(&page);
        bubble.setColors(resolveEchoColors(QString("#ff00ff"), QString("rgb(0 255 0)")));
        EchoState state;
        state.keys = {"KeyW"};
        bubble.setState(state);
        QTRY_VERIFY_WITH_TIMEOUT(bubble.opacity() > 0.3 && bubble.opacity() < 0.9,
                                 kFadeTimeoutMs);
        const QImage got = bubble.grab().toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        const qreal opacity = bubble.opacity();
        const QString text = echoText(state);

        QImage want(got.size(), QImage::Format_ARGB32_Premultiplied);
        want.fill(Qt::transparent);
        QPainter painter(&want);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setOpacity(opacity);
        const QRectF box = placeEchoBubble(page.size(),
                                           {QFontMetricsF(echoFont()).horizontalAdvance(text),
                                            QFontMetricsF(echoFont()).height()},
                                           0, 0, 1)
                               .box;
        QPainterPath shape;
        shape.addRoundedRect(box, kEchoCornerRadiusPx, kEchoCornerRadiusPx);
        painter.fillPath(shape, QColor(0, 255, 0));
        painter.setFont(echoFont());
        painter.setPen(QColor(255, 0, 255));
        painter.drawText(box.adjusted(kEchoPadHorizontalPx, kEchoPadVerticalPx,
                                      -kEchoPadHorizontalPx, -kEchoPadVerticalPx),
                         Qt::AlignCenter | Qt::TextDontClip, text);
        painter.end();

        int worst = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)),
                                  std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 2, qPrintable(QString("channel off by %1").arg(worst)));
    }

    void coversPageAndStaysOnTop() {
        QWidget page;
        page.resize(400, 300);
        EchoBubble* bubble = new EchoBubble(&page);
        QVERIFY(bubble->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(bubble->geometry(), QRect(0, 0, 400, 300));

        // A hidden page delivers its resize when shown.
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(bubble->geometry(), QRect(0, 0, 1000, 700));
        page.resize(640, 480);
        QCOMPARE(bubble->geometry(), QRect(0, 0, 640, 480));

        auto* later = new QWidget(&page);
        later->resize(100, 100);
        QCOMPARE(page.children().last(), bubble);
        later->raise();
        QCOMPARE(page.children().last(), later); // a deliberate raise still wins
    }
};

QTEST_MAIN(TestEcho)
#include "tst_echo.moc"
