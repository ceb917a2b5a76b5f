// The settings page's shared controls: which user actions each one reports,
// and which changes made from code it keeps quiet about.

#include "pages/settings/controls/ChoiceBox.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/controls/ValueSlider.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace tovik;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A slider 220 px wide has its track from x 10 to 210.
constexpr int kSliderWidth = 220;

QPoint pointFor(const ValueSlider& slider, double value) {
    const double fraction = (value - slider.minimum()) / (slider.maximum() - slider.minimum());
    return {10 + qRound(fraction * 200), slider.height() / 2};
}

QList<double> doubles(const QSignalSpy& spy) {
    QList<double> values;
    for (const QList<QVariant>& args : spy)
        values.append(args.at(0).toDouble());
    return values;
}

QList<std::optional<double>> numbers(const QSignalSpy& spy) {
    QList<std::optional<double>> values;
    for (const QList<QVariant>& args : spy)
        values.append(args.at(0).value<std::optional<double>>());
    return values;
}

} // namespace

class TestSettingsControls : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;

    template <typename T, typename... Args> T* place(Args&&... args) {
        auto* control = new T(std::forward<Args>(args)..., window.get());
        window->layout()->addWidget(control);
        return control;
    }

    void showWindow() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    ValueSlider* slider(double min, double max, double step, double value) {
        auto* s = place<ValueSlider>(min, max, step);
        s->setFixedWidth(kSliderWidth);
        s->setValue(value);
        return s;
    }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        window->resize(400, 300);
    }
    void cleanup() { window.reset(); }

    void sliderPutsValuesOnSteps_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("shown");
        QTest::newRow("above the range") << 0.1 << 5.0 << 0.1 << 7.0 << 5.0;
        QTest::newRow("below the range") << 0.1 << 5.0 << 0.1 << 0.04 << 0.1;
        QTest::newRow("between steps") << 0.1 << 5.0 << 0.1 << 1.26 << 1.3;
        QTest::newRow("tenths print cleanly") << 0.1 << 5.0 << 0.1 << 0.3 << 0.3;
        QTest::newRow("whole steps, negative") << -200.0 << 200.0 << 1.0 << -30.4 << -30.0;
        QTest::newRow("range from one half") << 0.5 << 3.0 << 0.1 << 2.449 << 2.4;
    }
    void sliderPutsValuesOnSteps() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(double, given);
        QFETCH(double, shown);
        ValueSlider* s = slider(min, max, step, min);
        QSignalSpy changed(s, &ValueSlider::valueChanged);
        s->setValue(given);
        QCOMPARE(s->value(), shown);
        QCOMPARE(s->valueText(), QString::number(shown));
        QCOMPARE(changed.count(), 0);
    }

    void sliderReportsOnlyRealChangesWhileDragged() {
        ValueSlider* s = slider(0.1, 5, 0.1, 1);
        showWindow();
        QSignalSpy changed(s, &ValueSlider::valueChanged);
        QSignalSpy released(s, &ValueSlider::released);

        QTest::mousePress(s, Qt::LeftButton, {}, pointFor(*s, 2));
        QCOMPARE(doubles(changed), QList<double>({2.0}));
        QVERIFY(s->isBubbleShown());
        QCOMPARE(s->findChild<QLabel*>(), nullptr); // the bubble stands in the window
        // Within the same step: nothing new.
        QTest::mouseMove(s, pointFor(*s, 2) + QPoint(1, 0));
        QTest::mouseMove(s, pointFor(*s, 3));
        QTest::mouseMove(s, pointFor(*s, 3));
        QCOMPARE(doubles(changed), QList<double>({2.0, 3.0}));
        QCOMPARE(released.count(), 0);

        QTest::mouseRelease(s, Qt::LeftButton, {}, pointFor(*s, 3));
        QCOMPARE(doubles(released), QList<double>({3.0}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(s->value(), 3.0);
    }

    void sliderReportsReleaseOfAnUnmovedThumb() {
        ValueSlider* s = slider(0.1, 5, 0.1, 2.5);
        showWindow();
        QSignalSpy changed(s, &ValueSlider::valueChanged);
        QSignalSpy released(s, &ValueSlider::released);
        QTest::mouseClick(s, Qt::LeftButton, {}, pointFor(*s, 2.5));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(doubles(released), QList<double>({2.5}));
    }

    void sliderKeysStepAndReportOnRelease() {
        ValueSlider* s = slider(-200, 200, 1, 199);
        showWindow();
        s->setFocus();
        QSignalSpy changed(s, &ValueSlider::valueChanged);
        QSignalSpy released(s, &ValueSlider::released);
        QTest::keyClick(s, Qt::Key_Right);
        QTest::keyClick(s, Qt::Key_Right); // already at the maximum
        QCOMPARE(doubles(changed), QList<double>({200.0}));
        QCOMPARE(doubles(released), QList<double>({200.0, 200.0}));
        QTest::keyClick(s, Qt::Key_Home);
        QCOMPARE(doubles(changed), QList<double>({200.0, -200.0}));
    }

    // A drag or a held arrow key ended any way but by letting go still ends
    // with one `released` of the value reached; a release that follows late
    // reports nothing more.
    void sliderFinishesAChangeCutShort_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("drag, slider hidden") << "hide" << false;
        QTest::newRow("drag, Escape") << "escape" << false;
        QTest::newRow("drag, button found up (grab lost)") << "buttonUp" << false;
        QTest::newRow("drag, focus lost") << "focus" << false;
        QTest::newRow("drag, window deactivated") << "deactivate" << false;
        QTest::newRow("drag, finished from code") << "finish" << false;
        QTest::newRow("arrow key held, slider hidden") << "hide" << true;
        QTest::newRow("arrow key held, finished from code") << "finish" << true;
    }
    void sliderFinishesAChangeCutShort() {
        QFETCH(QString, how);
        QFETCH(bool, byKey);
        ValueSlider* s = slider(-200, 200, 1, 0);
        auto* other = place<NumberField>(0.1, 5.0, 0.1);
        showWindow();
        s->setFocus();
        QSignalSpy released(s, &ValueSlider::released);
        if (byKey) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(s, &press);
        } else {
            QTest::mousePress(s, Qt::LeftButton, {}, pointFor(*s, 40));
            QTest::mouseMove(s, pointFor(*s, 50));
        }
        const double reached = s->value();
        QCOMPARE(reached, byKey ? 1.0 : 50.0);
        QCOMPARE(released.count(), 0);

        if (how == "hide") {
            s->hide();
        } else if (how == "escape") {
            QTest::keyClick(s, Qt::Key_Escape);
        } else if (how == "buttonUp") {
            QMouseEvent move(QEvent::MouseMove, pointFor(*s, 80), s->mapToGlobal(pointFor(*s, 80)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(s, &move);
        } else if (how == "focus") {
            other->setFocus();
        } else if (how == "deactivate") {
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        } else {
            s->finishChange();
        }
        QCOMPARE(doubles(released), QList<double>({reached}));
        QVERIFY(!s->isBubbleShown());

        // Whatever comes of the interrupted gesture afterwards is no change.
        QSignalSpy changed(s, &ValueSlider::valueChanged);
        s->finishChange();
        if (!byKey) {
            QTest::mouseMove(window.get(), window->mapFromGlobal(s->mapToGlobal(pointFor(*s, 90))));
            QTest::mouseRelease(window.get(), Qt::LeftButton);
        }
        QCOMPARE(released.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s->value(), reached);
    }

    void sliderBubbleFollowsHover() {
        ValueSlider* s = slider(0.1, 5, 0.1, 1.5);
        showWindow();
        QVERIFY(!s->isBubbleShown());
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(s, &enter);
        QVERIFY(s->isBubbleShown());
        auto* bubble = window->findChild<QLabel*>("valueSliderBubble");
        QVERIFY(bubble);
        QCOMPARE(bubble->text(), QString("1.5"));
        QVERIFY(bubble->geometry().bottom() < s->geometry().center().y());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(s, &leave);
        QVERIFY(!s->isBubbleShown());
    }

    // A panel scrolled under a resting pointer or during a drag: the bubble
    // goes with its slider, or hides once the slider has left the pointer.
    void sliderBubbleFollowsAScrollingPanel_data() {
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<int>("scrollPx");
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("resting, scrolled away from the pointer") << false << 120 << false;
        QTest::newRow("resting, still under the pointer") << false << 4 << true;
        QTest::newRow("dragging, scrolled a little") << true << 30 << true;
        QTest::newRow("dragging, scrolled out of view") << true << 400 << false;
    }
    void sliderBubbleFollowsAScrollingPanel() {
        QFETCH(bool, dragging);
        QFETCH(int, scrollPx);
        QFETCH(bool, shownAfter);
        auto* area = place<QScrollArea>();
        auto* content = new QWidget;
        content->setFixedSize(360, 1200);
        auto* s = new ValueSlider(0.1, 5, 0.1, content);
        s->setGeometry(40, 100, kSliderWidth, 24);
        s->setValue(1.5);
        area->setWidget(content);
        showWindow();
        const QPoint at = pointFor(*s, 1.5);
        QCursor::setPos(s->mapToGlobal(at));
        if (dragging) {
            QTest::mousePress(s, Qt::LeftButton, {}, at);
        } else {
            QEnterEvent enter(at, at, s->mapToGlobal(at));
            QApplication::sendEvent(s, &enter);
        }
        QVERIFY(s->isBubbleShown());
        auto* bubble = window->findChild<QLabel*>("valueSliderBubble");
        const QPoint offset = bubble->pos() - s->mapTo(window.get(), QPoint(0, 0));

        area->verticalScrollBar()->setValue(scrollPx);
        QCOMPARE(s->isBubbleShown(), shownAfter);
        if (shownAfter)
            QCOMPARE(bubble->pos() - s->mapTo(window.get(), QPoint(0, 0)), offset);
        if (dragging)
            QTest::mouseRelease(s, Qt::LeftButton, {}, at);
    }

    void sliderBubbleGoesWithTheSlider() {
        ValueSlider* s = slider(0.1, 5, 0.1, 1.5);
        showWindow();
        QTest::mousePress(s, Qt::LeftButton, {}, pointFor(*s, 1.5));
        QVERIFY(window->findChild<QLabel*>("valueSliderBubble"));
        delete s;
        QCOMPARE(window->findChild<QLabel*>("valueSliderBubble"), nullptr);
    }

    void numberFieldReadsTheTypedText_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("a number") << 0.1 << "7" << std::optional<double>(7);
        QTest::newRow("a fraction") << 0.1 << "0.25" << std::optional<double>(0.25);
        QTest::newRow("a number being typed") << 0.1 << "2." << std::optional<double>(2);
        QTest::newRow("negative") << -200.0 << "-3" << std::optional<double>(-3);
        QTest::newRow("a lone point") << 0.1 << "." << std::optional<double>();
        QTest::newRow("a lone minus") << -200.0 << "-" << std::optional<double>();
        QTest::newRow("empty") << 0.1 << "" << std::optional<double>(0);
    }
    void numberFieldReadsTheTypedText() {
        QFETCH(double, min);
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, value);
        auto* field = place<NumberField>(min, 5.0, 0.1);
        field->showValue(1);
        QSignalSpy edited(field, &NumberField::textValueChanged);
        field->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, typed);
        QVERIFY(!edited.isEmpty());
        QCOMPARE(numbers(edited).last(), value);
        QCOMPARE(field->number(), value);
    }

    // Keys that cannot make a number are refused as they are typed: the text
    // keeps what it had and nothing is reported.
    void numberFieldRefusesWhatIsNoNumber_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("edits");
        QTest::newRow("letters") << 0.1 << "flkLL" << "1" << 0;
        QTest::newRow("letters among digits") << 0.1 << "2a.b5" << "2.5" << 3;
        QTest::newRow("an exponent") << -200.0 << "1e5" << "15" << 2;
        QTest::newRow("a second point") << 0.1 << "2.5.1" << "2.51" << 4;
        QTest::newRow("a minus where the range has none") << 0.1 << "-3" << "3" << 1;
        QTest::newRow("a minus after the first place") << -200.0 << "3-" << "3" << 1;
        QTest::newRow("a plus sign") << -200.0 << "+4" << "4" << 1;
        QTest::newRow("spaces and a comma") << 0.1 << " 2,5" << "25" << 2;
    }
    void numberFieldRefusesWhatIsNoNumber() {
        QFETCH(double, min);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, edits);
        auto* field = place<NumberField>(min, 5.0, 0.1);
        field->showValue(1);
        field->selectAll();
        QSignalSpy edited(field, &NumberField::textValueChanged);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), shown);
        QCOMPARE(edited.count(), edits);
    }

    void numberFieldShowsValuesQuietly() {
        auto* field = place<NumberField>(0.1, 5.0, 0.1);
        QSignalSpy edited(field, &NumberField::textValueChanged);
        QSignalSpy committed(field, &NumberField::committed);
        field->showValue(0.1);
        QCOMPARE(field->text(), QString("0.1"));
        field->showValue(5);
        QCOMPARE(field->text(), QString("5"));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(committed.count(), 0);
    }

    void numberFieldCommitsOnEnterAndFocusOut() {
        auto* field = place<NumberField>(0.1, 5.0, 0.1);
        auto* next = place<NumberField>(0.1, 5.0, 0.1);
        showWindow();
        field->setFocus();
        QVERIFY(field->hasFocus());
        QSignalSpy committed(field, &NumberField::committed);

        field->selectAll();
        QTest::keyClicks(field, "7");
        QCOMPARE(committed.count(), 0);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(numbers(committed), QList<std::optional<double>>{7.0});

        field->selectAll();
        QTest::keyClicks(field, ".");
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(numbers(committed), QList<std::optional<double>>({7.0, std::nullopt}));

        // Leaving without an edit still finishes editing.
        field->setFocus();
        next->setFocus();
        QCOMPARE(committed.count(), 3);
    }

    // A field left without the focus moving (hidden with its panel or
    // window, or finished from code) commits an edit it holds, once; with
    // nothing edited since the last commit it commits nothing.
    void numberFieldCommitsAnEditWhenLeftAnyWay_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the window hidden") << "window";
        QTest::newRow("the field hidden") << "field";
        QTest::newRow("finished from code") << "finish";
    }
    void numberFieldCommitsAnEditWhenLeftAnyWay() {
        QFETCH(QString, how);
        // The focus stays on the button: losing it would be a commit of its own.
        auto* button = place<QPushButton>();
        auto* field = place<NumberField>(0.1, 5.0, 0.1);
        showWindow();
        button->setFocus();
        field->showValue(1);
        QSignalSpy committed(field, &NumberField::committed);
        const auto leave = [&] {
            if (how == "window")
                window->hide();
            else if (how == "field")
                field->hide();
            else
                field->finishEditing();
        };
        const auto comeBack = [&] {
            window->show();
            field->show();
            QVERIFY(!field->hasFocus());
        };

        leave();
        QCOMPARE(committed.count(), 0);

        comeBack();
        field->selectAll();
        QTest::keyClicks(field, "3");
        leave();
        QCOMPARE(numbers(committed), QList<std::optional<double>>{3.0});
        field->finishEditing();
        QCOMPARE(committed.count(), 1);

        // Committed by Enter, then shown from code: nothing is left to commit.
        comeBack();
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(numbers(committed), QList<std::optional<double>>({3.0, 3.1}));
        QTest::keyClick(field, Qt::Key_Up);
        field->showValue(2);
        leave();
        QCOMPARE(committed.count(), 2);
    }

    void numberFieldArrowKeysStepWithinTheRange() {
        auto* field = place<NumberField>(0.1, 5.0, 0.1);
        showWindow();
        field->setFocus();
        field->showValue(0.2);
        QSignalSpy edited(field, &NumberField::textValueChanged);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(field->text(), QString("0.1"));
        field->showValue(4.9);
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QString("5"));
        QCOMPARE(numbers(edited), QList<std::optional<double>>({0.1, 0.1, 5.0, 5.0}));
    }

    void choiceBoxReportsOnlyADifferentPick() {
        auto* box = place<ChoiceBox>();
        box->addItems({"Ripple", "Firework", "Spiral"});
        showWindow();
        box->setFocus();
        QSignalSpy chosen(box, &ChoiceBox::choiceChanged);

        box->setCurrentIndex(1); // from code
        QCOMPARE(chosen.count(), 0);

        // Picking the entry shown, through the list.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(box->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(box->currentIndex(), 1);

        // Another entry, through the list.
        box->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(box->model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.last().at(0).toInt(), 2);

        // With the keyboard on the closed box.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.last().at(0).toInt(), 1);
    }

    void toggleSwitchIsCheckableAndFollowsClicks() {
        auto* toggle = place<ToggleSwitch>();
        showWindow();
        QSignalSpy toggled(toggle, &ToggleSwitch::toggled);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);
        QCOMPARE(toggled.at(1).at(0).toBool(), false);
        {
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(true);
        }
        QCOMPARE(toggled.count(), 2);
        QVERIFY(toggle->isChecked());
    }

    void settingRowPutsLabelAndControlAtTheEnds() {
        auto* card = place<SettingsCard>();
        auto* control = new ToggleSwitch;
        auto* row = new SettingRow("Enable", control);
        card->addRow(row);
        card->setFixedWidth(360);
        showWindow();
        QCOMPARE(control->parentWidget(), row);
        QCOMPARE(row->label()->text(), QString("Enable"));
        QCOMPARE(row->label()->geometry().left(), 0);
        QCOMPARE(control->geometry().right(), row->width() - 1);
        QVERIFY(qAbs(control->geometry().center().y() - row->label()->geometry().center().y()) <= 1);
        QVERIFY(row->height() > control->height()); // the gap below
    }
};

QTEST_MAIN(TestSettingsControls)
#include "tst_settings_controls.moc"
