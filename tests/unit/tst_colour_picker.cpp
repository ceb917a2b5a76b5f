// The colour picker: the colour texts it reads and writes, hex entry, the
// conversions behind its area and bars, what it delivers for each kind of
// movement and entry, and the colour button that opens it.

#include "pages/settings/colour/ColourAreas.h"
#include "pages/settings/colour/ColourButton.h"
#include "pages/settings/colour/ColourModel.h"
#include "pages/settings/colour/ColourPicker.h"
#include "pages/settings/colour/ColourText.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tovik;

// Qt needs these declarations to carry the types in a QVariant, which is how table columns and
// recorded signal arguments are held. They must stand outside any namespace and before the first
// use of the types, with the full name spelled out.
Q_DECLARE_METATYPE(tovik::RgbaColour)
Q_DECLARE_METATYPE(std::optional<tovik::RgbaColour>)

namespace {

// Gives failure messages a readable colour, since QVERIFY2 prints just the text it is handed.
QString describe(const RgbaColour& c) {
    return colourText(c);
}

// Callers must check the spy's count first, because last() on an empty spy is not allowed.
RgbaColour lastDelivered(const QSignalSpy& spy) {
    return spy.last().at(0).value<RgbaColour>();
}

// A picker shown on its own, as the button would show it.
std::unique_ptr<ColourPicker> shownPicker(const RgbaColour& initial) {
    auto picker = std::make_unique<ColourPicker>(initial);
    // The unique_ptr owns this picker. If closing deleted it as well, it would be destroyed twice,
    // and escapeClosesAndReportsOnce() could not look at it after the close.
    picker->setAttribute(Qt::WA_DeleteOnClose, false);
    picker->show();
    return picker;
}

} // namespace

// The tests go from the inside out: first the plain text, hex and HSV functions, then a picker on
// its own from shownPicker(), and last the button that creates and places a picker. Controls are
// found by object names starting with "colourPicker.", so those names are part of what is tested.
// Signal spies are attached after the initial colour is set, which keeps it out of the counts.
class TestColourPicker : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, so that the signal spies can record colour arguments.
    void initTestCase() { qRegisterMetaType<RgbaColour>(); }

    void writesColourText_data() {
        QTest::addColumn<RgbaColour>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << RgbaColour{255, 0, 0, 1} << "rgba(255,0,0,1)";
        QTest::newRow("half") << RgbaColour{0, 0, 0, 0.5} << "rgba(0,0,0,0.5)";
        // 0.47 has no exact binary form; the text must still show the short decimal and no
        // trailing digits of the stored double.
        QTest::newRow("picker step") << RgbaColour{10, 20, 30, 0.47} << "rgba(10,20,30,0.47)";
        QTest::newRow("clear") << RgbaColour{1, 2, 3, 0} << "rgba(1,2,3,0)";
        // Opacity is not cut to two places, although the picker's own field works in whole
        // percent.
        QTest::newRow("three places") << RgbaColour{1, 2, 3, 0.125} << "rgba(1,2,3,0.125)";
        QTest::newRow("white") << RgbaColour{255, 255, 255, 1} << "rgba(255,255,255,1)";
    }
    void writesColourText() {
        QFETCH(RgbaColour, colour);
        QFETCH(QString, text);
        QCOMPARE(colourText(colour), text);
    }

    void readsColourText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RgbaColour>("colour");
        // The result for any text that cannot be read. parseColourText() returns a plain colour
        // and not an optional, so a caller can't tell this fallback from a real opaque black.
        const RgbaColour black{0, 0, 0, 1};
        // "1.0" is read as 1, while colourText() writes the same opacity as "1": the value
        // survives a round trip, the spelling does not.
        QTest::newRow("panel default") << "rgba(210,220,255,1.0)" << RgbaColour{210, 220, 255, 1};
        QTest::newRow("store default") << "rgba(190,255,255,1.0)" << RgbaColour{190, 255, 255, 1};
        QTest::newRow("background") << "rgba(0,0,0,0.5)" << RgbaColour{0, 0, 0, 0.5};
        QTest::newRow("as written") << "rgba(10,20,30,0.47)" << RgbaColour{10, 20, 30, 0.47};
        QTest::newRow("rgb commas") << "rgb(1,2,3)" << RgbaColour{1, 2, 3, 1};
        QTest::newRow("rgb spaces") << "rgb(1 2 3)" << RgbaColour{1, 2, 3, 1};
        QTest::newRow("rgba spaces") << "rgba(1 2 3 / 0.33)" << RgbaColour{1, 2, 3, 0.33};
        QTest::newRow("spaced commas") << "rgba( 4 , 5 , 6 , 0.25 )" << RgbaColour{4, 5, 6, 0.25};
        QTest::newRow("rgba without alpha") << "rgba(7,8,9)" << RgbaColour{7, 8, 9, 1};
        QTest::newRow("empty") << "" << black;
        QTest::newRow("words") << "not a colour" << black;
        QTest::newRow("two parts") << "rgb(1,2)" << black;
        // One bad part rejects the whole text; the good channels 1 and 2 are not kept.
        QTest::newRow("broken number") << "rgba(1,2,x,1)" << black;
    }
    void readsColourText() {
        QFETCH(QString, text);
        QFETCH(RgbaColour, colour);
        const RgbaColour read = parseColourText(text);
        QVERIFY2(read == colour, qPrintable(describe(read)));
    }

    // What the picker writes is read back unchanged, the opacity included.
    void writtenTextReadsBack() {
        // Covers both ends, their nearest whole percents and fractions with no exact binary form.
        for (double alpha : {0.0, 0.01, 0.33, 0.47, 0.5, 0.99, 1.0}) {
            const RgbaColour colour{12, 200, 99, alpha};
            QVERIFY2(parseColourText(colourText(colour)) == colour, qPrintable(describe(colour)));
        }
    }

    // Hex texts carry no opacity, so each expected colour has the 0.5 that hex() passes as the
    // second argument.
    void hex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<RgbaColour>>("colour");
        using C = std::optional<RgbaColour>;
        // The pairs read as 0xD0 = 208, 0x02 = 2 and 0x1B = 27.
        QTest::newRow("preset") << "#D0021B" << C(RgbaColour{208, 2, 27, 0.5});
        QTest::newRow("lower, no hash") << "f8e61b" << C(RgbaColour{248, 230, 27, 0.5});
        QTest::newRow("short") << "#fff" << C(RgbaColour{255, 255, 255, 0.5});
        QTest::newRow("padded") << " 000000 " << C(RgbaColour{0, 0, 0, 0.5});
        QTest::newRow("two digits") << "ff" << C();
        // Forms with alpha digits are refused here, since the opacity has its own field and bar in
        // the picker.
        QTest::newRow("with alpha") << "#11223344" << C();
        QTest::newRow("four digits") << "#1234" << C();
        QTest::newRow("bad digit") << "#ggg000" << C();
        QTest::newRow("empty") << "" << C();
    }
    void hex() {
        QFETCH(QString, text);
        QFETCH(std::optional<RgbaColour>, colour);
        // Two empty optionals compare equal, so this one line covers both the readable and the
        // refused rows.
        QCOMPARE(parseHexText(text, 0.5), colour);
    }

    void hexText_data() {
        QTest::addColumn<RgbaColour>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("preset") << RgbaColour{208, 2, 27, 1} << "D0021B";
        // 248, 230 and 27 give F8, E6 and 1B in capitals, without a hash. The opacity 0.2 is
        // dropped, so reading the text back needs it supplied again.
        QTest::newRow("opacity left out") << RgbaColour{248, 230, 27, 0.2} << "F8E61B";
        QTest::newRow("black") << RgbaColour{0, 0, 0, 1} << "000000";
    }
    void hexText() {
        QFETCH(RgbaColour, colour);
        QFETCH(QString, text);
        // The namespace is needed: inside the class the plain name finds this test slot and hides
        // the function under test.
        QCOMPARE(tovik::hexText(colour), text);
    }

    // The picker's area and bars work in hue, saturation and value while the result is in 8-bit
    // channels, so converting there and back must not shift a channel even by one.
    void hsvRoundTripKeepsChannels() {
        for (const QString& preset : ColourPicker::presetColours()) {
            // The optional is dereferenced unchecked, so every preset has to be a text that
            // parseHexText() can read.
            const RgbaColour colour = *parseHexText(preset, 0.47);
            QVERIFY2(toRgba(toHsv(colour)) == colour, qPrintable(preset));
        }
        // Steps through 18 mixed colours; v = 45, for example, gives 45, 210 and 315 % 256 = 59.
        for (int v = 0; v <= 255; v += 15) {
            const RgbaColour colour{v, 255 - v, (v * 7) % 256, 1};
            QVERIFY2(toRgba(toHsv(colour)) == colour, qPrintable(describe(colour)));
        }
    }

    void greyKeepsHueAndBlackKeepsSaturation() {
        // Grey has no hue of its own, and black has neither hue nor saturation. toHsv() takes the
        // missing parts from this earlier colour; otherwise the picker's markers would jump when a
        // drag passes through grey or black.
        const HsvColour previous{200, 0.7, 0.4, 1};
        QCOMPARE(toHsv({128, 128, 128, 1}, previous).hue, 200.0);
        const HsvColour black = toHsv({0, 0, 0, 1}, previous);
        QCOMPARE(black.hue, 200.0);
        QCOMPARE(black.saturation, 0.7);
        QCOMPARE(black.value, 0.0);
        QCOMPARE(toRgba({0, 1, 1, 1}), (RgbaColour{255, 0, 0, 1}));
        // Hue 360 is the same red as hue 0, so the right end of the hue range must not fall
        // outside the conversion.
        QCOMPARE(toRgba({360, 1, 1, 1}), (RgbaColour{255, 0, 0, 1}));
        // Half of 255 is 127.5, which rounds to 128, and the opacity passes through unchanged.
        QCOMPARE(toRgba({120, 1, 0.5, 0.3}), (RgbaColour{0, 128, 0, 0.3}));
    }

    void presetsInOrder() {
        // The spelling matters too, including the one preset in small letters: the swatches'
        // object names are built from these exact texts.
        QCOMPARE(ColourPicker::presetColours(),
                 QStringList({"#D0021B", "#F5A623", "#f8e61b", "#8B572A", "#7ED321", "#417505",
                              "#BD10E0", "#9013FE", "#4A90E2", "#50E3C2", "#B8E986", "#000000",
                              "#4A4A4A", "#9B9B9B", "#FFFFFF"}));
        auto picker = shownPicker({});
        const auto swatches =
            picker->findChildren<ColourSwatch*>(QRegularExpression("^colourPicker\\.preset\\."));
        QCOMPARE(swatches.size(), 15);
        // Laid out in reading order.
        for (int i = 1; i < swatches.size(); ++i) {
            // Positions are taken relative to the picker, so they can be compared even if the
            // swatches sit in different parent widgets.
            const QPoint a = swatches[i - 1]->mapTo(picker.get(), QPoint());
            const QPoint b = swatches[i]->mapTo(picker.get(), QPoint());
            // Later means lower down, or further right in the same row.
            QVERIFY(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()));
            QCOMPARE(swatches[i]->objectName(),
                     "colourPicker.preset." + ColourPicker::presetColours()[i]);
        }
    }

    void fieldsShowTheInitialColour() {
        // The opacity 0.47 is shown as the whole percentage 47 in field A.
        auto picker = shownPicker({208, 2, 27, 0.47});
        const auto text = [&](const char* name) {
            return picker->findChild<QLineEdit*>(QString("colourPicker.") + name)->text();
        };
        QCOMPARE(text("Hex"), "D0021B");
        QCOMPARE(text("R"), "208");
        QCOMPARE(text("G"), "2");
        QCOMPARE(text("B"), "27");
        QCOMPARE(text("A"), "47");
    }

    // Each kind of movement or entry delivers at once, with what it changes.
    void delivers_data() {
        // The control column tells delivers() what to do: a name with "@" is an area or bar to
        // click at the given fractions of its size, any other name without typed text is a widget
        // to click, and with typed text it is a field to fill.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<RgbaColour>("delivered");
        // A null string, not just an empty one, since delivers() tells clicks from typing by
        // isNull().
        const QString none;
        // A preset sets the opacity to 1, although the picker starts at 0.5; the hex field below
        // leaves it alone.
        QTest::newRow("preset black") << "preset.#000000" << none << RgbaColour{0, 0, 0, 1};
        QTest::newRow("preset white") << "preset.#FFFFFF" << none << RgbaColour{255, 255, 255, 1};
        QTest::newRow("hex keeps opacity") << "Hex"
                                           << "#4A90E2" << RgbaColour{74, 144, 226, 0.5};
        QTest::newRow("red") << "R"
                             << "200" << RgbaColour{200, 20, 30, 0.5};
        // 300 is above the largest channel value and is delivered as 255, not refused.
        QTest::newRow("red clamped") << "R"
                                     << "300" << RgbaColour{255, 20, 30, 0.5};
        QTest::newRow("green") << "G"
                               << "7" << RgbaColour{10, 7, 30, 0.5};
        QTest::newRow("blue") << "B"
                              << "99" << RgbaColour{10, 20, 99, 0.5};
        // The field counts in percent, so 47 is delivered as 0.47 and 150 is held at 1.
        QTest::newRow("alpha percent") << "A"
                                       << "47" << RgbaColour{10, 20, 30, 0.47};
        QTest::newRow("alpha clamped") << "A"
                                       << "150" << RgbaColour{10, 20, 30, 1};
        QTest::newRow("alpha bar middle") << "alpha@0.5" << none << RgbaColour{10, 20, 30, 0.5};
        QTest::newRow("alpha bar left") << "alpha@0" << none << RgbaColour{10, 20, 30, 0};
        // Fraction 1 lands on x equal to the width, one past the last pixel, and must still give
        // full opacity.
        QTest::newRow("alpha bar right") << "alpha@1" << none << RgbaColour{10, 20, 30, 1};
        // The top right corner is full saturation and full value at the current hue. For 10, 20,
        // 30 that hue is 60 * (4 - 10/20) = 210 degrees.
        QTest::newRow("area top right")
            << "area@1,0" << none << toRgba({toHsv({10, 20, 30, 0.5}).hue, 1, 1, 0.5});
        // The bottom edge is value 0, which is black whatever the saturation; the opacity stays.
        QTest::newRow("area bottom") << "area@0.5,1" << none << RgbaColour{0, 0, 0, 0.5};
    }
    void delivers() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(RgbaColour, delivered);
        auto picker = shownPicker({10, 20, 30, 0.5});
        QSignalSpy spy(picker.get(), &ColourPicker::colourChanged);

        if (control.contains('@')) {
            const QStringList parts = control.split('@');
            auto* area = picker->findChild<PickArea*>("colourPicker." + parts[0]);
            const QStringList at = parts[1].split(',');
            const double fx = at[0].toDouble();
            // Bars are given one fraction and are clicked at half their height; the area gives
            // both.
            const double fy = at.size() > 1 ? at[1].toDouble() : 0.5;
            const QPoint point(qRound(fx * area->width()), qRound(fy * area->height()));
            QTest::mouseClick(area, Qt::LeftButton, {}, point);
        } else if (typed.isNull()) {
            QTest::mouseClick(picker->findChild<QWidget*>("colourPicker." + control),
                              Qt::LeftButton);
        } else {
            auto* field = picker->findChild<QLineEdit*>("colourPicker." + control);
            // Replaces the shown number. Without it "200" would be typed into the existing "10".
            field->selectAll();
            QTest::keyClicks(field, typed);
        }
        // Typing several characters may deliver colours along the way, so the count is a lower
        // bound and the last delivery is the one compared.
        QVERIFY(spy.count() >= 1);
        QVERIFY2(lastDelivered(spy) == delivered, qPrintable(describe(lastDelivered(spy))));
        // The picker's own state must agree with what it reported.
        QVERIFY(picker->colour() == delivered);
    }

    void dragOverTheHueBarDeliversEveryStep() {
        auto picker = shownPicker({255, 0, 0, 1});
        QSignalSpy spy(picker.get(), &ColourPicker::colourChanged);
        auto* hue = picker->findChild<HueBar*>("colourPicker.hue");
        const int y = hue->height() / 2;
        QTest::mousePress(hue, Qt::LeftButton, {}, QPoint(0, y));
        // Built by hand to look like a move in the middle of a drag: no button caused the event,
        // but the left one is held down.
        QMouseEvent move(QEvent::MouseMove, QPointF(hue->width() / 3.0, y),
                         hue->mapToGlobal(QPointF(hue->width() / 3.0, y)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(hue, &move);
        QTest::mouseRelease(hue, Qt::LeftButton, {}, QPoint(hue->width() / 3, y));
        // Press, move and release make three events but two deliveries: the release ends the drag
        // where the move left it and must not report the same colour again.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(lastDelivered(spy), (RgbaColour{0, 255, 0, 1})); // a third of the way: 120°
    }

    void unreadableTextIsLeftAsTypedAndDeliversNothing() {
        auto picker = shownPicker({10, 20, 30, 0.5});
        QSignalSpy spy(picker.get(), &ColourPicker::colourChanged);
        auto* field = picker->findChild<QLineEdit*>("colourPicker.Hex");
        field->selectAll();
        // The text passes through "#", "#1" and "#12", none of which is a readable colour, so not
        // even one delivery is allowed.
        QTest::keyClicks(field, "#12");
        QCOMPARE(spy.count(), 0);
        // The field must not be rewritten from the current colour while an entry is incomplete, or
        // nobody could finish typing.
        QCOMPARE(field->text(), "#12");
        QVERIFY(picker->colour() == (RgbaColour{10, 20, 30, 0.5}));
    }

    void escapeClosesAndReportsOnce() {
        auto picker = shownPicker({});
        QSignalSpy closed(picker.get(), &ColourPicker::closed);
        QTest::keyClick(picker.get(), Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
        QCOMPARE(closed.count(), 1);
        // Closing a picker that is already closed must not report a second time, or the button
        // would announce the end of one edit twice.
        picker->close();
        QCOMPARE(closed.count(), 1);
    }

    void buttonPaintsColourOverCheckerboardInsideBorder() {
        ColourButton button;
        QCOMPARE(button.size(), QSize(128, 48));
        // With opacity 0 the red must not show at all, which leaves the checkerboard bare for
        // sampling.
        button.setColourText("rgba(255,0,0,0)");
        // The pixel positions below are in widget coordinates, so they hold at a device pixel
        // ratio of 1.
        const QImage clear = button.grab().toImage();
        const QColor grey(0xcc, 0xcc, 0xcc);
        QCOMPARE(clear.pixelColor(0, 0), grey);         // border
        QCOMPARE(clear.pixelColor(1, 20), grey);        // border, 2px
        // The tiles start inside the 2px border, hence the added 2. Offsets 5 and 15 fall in
        // neighbouring tiles, so the three samples show grey, white to its right, and grey again
        // diagonally below.
        QCOMPARE(clear.pixelColor(2 + 5, 2 + 5), grey); // first tile
        QCOMPARE(clear.pixelColor(2 + 15, 2 + 5), QColor(Qt::white));
        QCOMPARE(clear.pixelColor(2 + 15, 2 + 15), grey);

        button.setColourText("rgba(255,0,0,1)");
        const QImage red = button.grab().toImage();
        QCOMPARE(red.pixelColor(0, 0), grey);
        QCOMPARE(red.pixelColor(1, 20), grey);
        // The first column inside the border: the colour fills right up to it.
        QCOMPARE(red.pixelColor(2, 20), QColor(Qt::red));
        // The last pixel of the 128 by 48 button, so the border runs along the right and bottom
        // edges too.
        QCOMPARE(red.pixelColor(127, 47), grey);
        QCOMPARE(red.pixelColor(2 + 5, 2 + 5), QColor(Qt::red));
        QCOMPARE(red.pixelColor(64, 24), QColor(Qt::red));
    }

    void buttonOpensPickerBelowItsLeftEdgeAndFollowsIt() {
        QWidget window;
        window.resize(400, 500);
        auto* button = new ColourButton(&window);
        button->setObjectName("keyboard.fgColor");
        button->move(50, 60);
        button->setColourText("rgba(210,220,255,1.0)");
        window.show();
        // The window must be on screen before global positions are compared.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy edited(button, &ColourButton::colourEdited);
        QSignalSpy closed(button, &ColourButton::pickerClosed);

        QTest::mouseClick(button, Qt::LeftButton);
        // The picker deletes itself some time after closing; a QPointer turns null then, where a
        // plain pointer would dangle.
        QPointer<ColourPicker> picker = button->picker();
        QVERIFY(picker && picker->isVisible());
        // The name is derived from the button's own, so pickers of different buttons can be told
        // apart.
        QCOMPARE(picker->objectName(), "keyboard.fgColor.picker");
        QCOMPARE(picker->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(picker->width() <= 240); // as wide as its area and bars
        QVERIFY(picker->colour() == (RgbaColour{210, 220, 255, 1}));

        QTest::mouseClick(picker->findChild<QWidget*>("colourPicker.preset.#000000"),
                          Qt::LeftButton);
        // One click, one edit: the button passes the picker's delivery on as text and takes it as
        // its own colour at once.
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.last().at(0).toString(), "rgba(0,0,0,1)");
        QCOMPARE(button->colourText(), "rgba(0,0,0,1)");

        picker->close();
        QCOMPARE(closed.count(), 1);
        // Deletion is deferred, so the event loop has to run before the pointer clears.
        QTRY_VERIFY(picker.isNull()); // deleted once closed
        // The chosen colour lives in the button and outlasts the picker.
        QCOMPARE(button->colourText(), "rgba(0,0,0,1)");

        // Opens again on the colour it shows now.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->picker());
        // The second picker is a new object, so it must be given the button's current colour and
        // not the one first set.
        QVERIFY(button->picker()->colour() == (RgbaColour{0, 0, 0, 1}));
        button->picker()->close();
        QCOMPARE(closed.count(), 2);
    }
};

// Widgets need a full QApplication, unlike the text-only tests.
QTEST_MAIN(TestColourPicker)
#include "tst_colour_picker.moc"
