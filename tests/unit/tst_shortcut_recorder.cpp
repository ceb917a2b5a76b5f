// The shortcut recorder widget: what the box shows in each state, how it
// starts and ends recording, that every key reaches it while recording
// (Tab, Escape, Backspace, Alt combinations), the Meta key warnings, the
// clear button, and the disabled look.

#include "fakes/NotifierSpy.h"

#include "pages/settings/shortcut/KeyCap.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tovik;

namespace {

// One key event exactly as given (QTest adds presses and releases of the
// modifiers it is handed).
void send(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(target, &event);
}
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    send(target, QEvent::KeyPress, key, modifiers);
}
void release(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    send(target, QEvent::KeyRelease, key, modifiers);
}

// A window holding the recorder and another focusable field.
struct Window {
    explicit Window(const QString& osType = "linux") {
        catalogue.setLanguage("en-US");
        auto* column = new QVBoxLayout(&top);
        recorder = new ShortcutRecorder(notifier, catalogue, choiceNamed<SystemType>(osType));
        other = new QLineEdit;
        column->addWidget(recorder);
        column->addWidget(other);
        top.show();
        top.activateWindow();
    }

    bool ready() { return QTest::qWaitForWindowActive(&top); }
    void hover(bool on) {
        if (on) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(recorder, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(recorder, &leave);
        }
    }
    QColor boxColour() {
        return recorder->grab().toImage().pixelColor(4, recorder->height() / 2);
    }

    NotifierSpy notifier;
    Catalogue catalogue;
    QWidget top;
    ShortcutRecorder* recorder;
    QLineEdit* other;
};

} // namespace


class TestShortcutRecorder : public QObject {
    Q_OBJECT

private slots:
    void capTexts_data() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("arrow up") << "linux" << "ArrowUp" << "↑ up";
        QTest::newRow("arrow down") << "windows" << "ArrowDown" << "↓ down";
        QTest::newRow("arrow left") << "macos" << "ArrowLeft" << "← left";
        QTest::newRow("arrow right") << "linux" << "ArrowRight" << "→ right";
        QTest::newRow("Command everywhere") << "linux" << "Command" << "⌘";
        QTest::newRow("Command on macOS") << "macos" << "Command" << "⌘";
        QTest::newRow("Ctrl on Linux") << "linux" << "Ctrl" << "Ctrl";
        QTest::newRow("Ctrl on macOS") << "macos" << "Ctrl" << "⌃";
        QTest::newRow("Alt on macOS") << "macos" << "Alt" << "⌥";
        QTest::newRow("Shift on macOS") << "macos" << "Shift" << "⇧";
        QTest::newRow("Shift on Windows") << "windows" << "Shift" << "Shift";
        QTest::newRow("single character") << "linux" << "q" << "Q";
        QTest::newRow("punctuation") << "linux" << "`" << "`";
        QTest::newRow("named key") << "macos" << "F5" << "F5";
    }
    void capTexts() {
        QFETCH(QString, osType);
        QFETCH(QString, part);
        QFETCH(QString, text);
        QCOMPARE(keyCapText(part, osType == "macos"), text);
    }

    void shows_data() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("caps");
        QTest::newRow("default") << "linux" << "Alt+`" << QStringList{"Alt", "`"};
        QTest::newRow("not set") << "linux" << "" << QStringList{"未设置"};
        QTest::newRow("help key") << "linux" << "Shift+/" << QStringList{"Shift", "/"};
        QTest::newRow("macOS symbols")
            << "macos" << "Shift+Command+K" << QStringList{"⇧", "⌘", "K"};
        QTest::newRow("arrow") << "linux" << "Ctrl+ArrowUp" << QStringList{"Ctrl", "↑ up"};
        QTest::newRow("long value from the file")
            << "linux"
            << "Ctrl+" + QString(100'000, QLatin1Char('X')) + "+Y"
            << QStringList{"Ctrl", QString(59, QLatin1Char('X')) + "…"};
    }
    void shows() {
        QFETCH(QString, osType);
        QFETCH(QString, value);
        QFETCH(QStringList, caps);
        NotifierSpy notifier;
        Catalogue catalogue;
        ShortcutRecorder recorder(notifier, catalogue, choiceNamed<SystemType>(osType));
        recorder.setValue(value);
        QCOMPARE(recorder.capTexts(), caps);
        QCOMPARE(recorder.value(), value);
    }

    void clickStartsRecordingWithTheFocus() {
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue("Alt+`");
        w.other->setFocus();
        QCOMPARE(w.boxColour(), QColor("#ffffff"));

        QTest::mouseClick(w.recorder, Qt::LeftButton);
        QVERIFY(w.recorder->isRecording());
        QCOMPARE(QApplication::focusWidget(), w.recorder);
        QCOMPARE(w.recorder->capTexts(), QStringList{"按下快捷键"});
        QCOMPARE(w.boxColour(), QColor("#e3f2fd"));

        // Modifiers show as they are held and go as they are let go.
        press(w.recorder, Qt::Key_Control, Qt::ControlModifier);
        press(w.recorder, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.recorder->capTexts(), (QStringList{"Ctrl", "Shift"}));
        release(w.recorder, Qt::Key_Shift, Qt::ControlModifier);
        QCOMPARE(w.recorder->capTexts(), QStringList{"Ctrl"});
        release(w.recorder, Qt::Key_Control);
        QCOMPARE(w.recorder->capTexts(), QStringList{"按下快捷键"});
    }

    // Keys that would otherwise move the focus, close, or reach a mnemonic
    // are recorded; the box shows the value only once the owner sets it. A
    // key without Ctrl or Alt (F1-F24 aside) would be taken from every
    // application: it is refused with a message and recording goes on.
    void keysWhileRecording_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("recorded"); // empty: refused
        const Qt::KeyboardModifiers none;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << "Ctrl+Tab";
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << (Qt::ControlModifier | Qt::ShiftModifier)
            << "Ctrl+Shift+Tab";
        QTest::newRow("Alt+Escape")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::AltModifier) << "Alt+Escape";
        QTest::newRow("Ctrl+Backspace")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << "Ctrl+Backspace";
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << "Alt+Q";
        QTest::newRow("Shift+Alt+/")
            << int(Qt::Key_Question) << (Qt::ShiftModifier | Qt::AltModifier) << "Shift+Alt+/";
        QTest::newRow("Ctrl+Shift+D")
            << int(Qt::Key_D) << (Qt::ControlModifier | Qt::ShiftModifier) << "Ctrl+Shift+D";
        QTest::newRow("F5 alone") << int(Qt::Key_F5) << none << "F5";
        QTest::newRow("A refused") << int(Qt::Key_A) << none << "";
        QTest::newRow("Shift+A refused")
            << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
        QTest::newRow("Escape refused") << int(Qt::Key_Escape) << none << "";
        QTest::newRow("Tab refused") << int(Qt::Key_Tab) << none << "";
        QTest::newRow("Shift+/ refused")
            << int(Qt::Key_Question) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    }
    void keysWhileRecording() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, recorded);
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue("Alt+`");
        QSignalSpy changed(w.recorder, &ShortcutRecorder::changed);
        QTest::mouseClick(w.recorder, Qt::LeftButton);
        QTest::keyClick(w.recorder, Qt::Key(key), modifiers);
        QCOMPARE(QApplication::focusWidget(), w.recorder);

        if (recorded.isEmpty()) {
            QCOMPARE(changed.size(), 0);
            QVERIFY(w.recorder->isRecording());
            QCOMPARE(w.notifier.notices,
                     (QList<Notice>{{"A shortcut needs Ctrl or Alt: a key on its own (except "
                                     "F1–F24) would be taken from every other application",
                                     Severity::Warning}}));
            QTest::keyClick(w.recorder, Qt::Key_A, Qt::ControlModifier);
            recorded = "Ctrl+A";
        } else {
            QVERIFY(w.notifier.notices.isEmpty());
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), recorded);
        QVERIFY(!w.recorder->isRecording());
        QCOMPARE(w.recorder->capTexts(), (QStringList{"Alt", "`"}));
    }

    void keysAreIgnoredWhenNotRecording() {
        Window w;
        QVERIFY(w.ready());
        QSignalSpy changed(w.recorder, &ShortcutRecorder::changed);
        w.recorder->setFocus();
        QTest::keyClick(w.recorder, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.recorder, Qt::Key_Tab);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(QApplication::focusWidget(), w.other); // Tab moved on as usual
    }

    void metaKey_data() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("linux") << "linux" << QStringList{"Ctrl+K"}
                               << QStringList{"不支持使用 Meta 键作为快捷键",
                                              "不支持使用 Meta 键作为快捷键"};
        QTest::newRow("windows") << "windows" << QStringList{}
                                 << QStringList{"不支持使用 Win 键作为快捷键",
                                                "不支持使用 Win 键作为快捷键"};
    }
    // Meta pressed, then K with Ctrl and Meta held.
    void metaKey() {
        QFETCH(QString, osType);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, warnings);
        Window w(osType);
        QVERIFY(w.ready());
        QSignalSpy changed(w.recorder, &ShortcutRecorder::changed);
        QTest::mouseClick(w.recorder, Qt::LeftButton);
        press(w.recorder, Qt::Key_Meta, Qt::MetaModifier);
        press(w.recorder, Qt::Key_K, Qt::MetaModifier | Qt::ControlModifier);

        QStringList got;
        for (const auto& args : changed)
            got << args.at(0).toString();
        QCOMPARE(got, recorded);
        QStringList shown;
        for (const Notice& notice : w.notifier.notices) {
            QCOMPARE(notice.severity, Severity::Warning);
            shown << notice.message;
        }
        QCOMPARE(shown, warnings);
        QCOMPARE(w.recorder->isRecording(), recorded.isEmpty());
    }

    void focusLossWithModifiersOnlyRecordsNothing() {
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue("Alt+`");
        QSignalSpy changed(w.recorder, &ShortcutRecorder::changed);
        QTest::mouseClick(w.recorder, Qt::LeftButton);
        press(w.recorder, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(w.recorder->capTexts(), QStringList{"Ctrl"});
        w.other->setFocus(Qt::MouseFocusReason);

        QCOMPARE(changed.size(), 0);
        QVERIFY(!w.recorder->isRecording());
        QCOMPARE(w.recorder->pending(), QString());
        QCOMPARE(w.recorder->capTexts(), (QStringList{"Alt", "`"}));
        QCOMPARE(w.boxColour(), QColor("#ffffff"));
    }

    // Shown only when hovered, not recording, holding a value and enabled.
    void clearButtonVisibility_data() {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::newRow("hovered with a value") << true << false << "Alt+`" << true << true;
        QTest::newRow("not hovered") << false << false << "Alt+`" << true << false;
        QTest::newRow("recording") << true << true << "Alt+`" << true << false;
        QTest::newRow("empty") << true << false << "" << true << false;
        QTest::newRow("disabled") << true << false << "Alt+Q" << false << false;
    }
    void clearButtonVisibility() {
        QFETCH(bool, hovered);
        QFETCH(bool, recording);
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue(value);
        w.recorder->setEnabled(enabled);
        if (recording)
            QTest::mouseClick(w.recorder, Qt::LeftButton);
        w.hover(hovered);
        QCOMPARE(w.recorder->clearButton()->isVisible(), shown);
        w.hover(false);
        QVERIFY(!w.recorder->clearButton()->isVisible());
    }

    void clearButtonEmptiesWithoutRecording() {
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue("Alt+`");
        w.hover(true);
        QSignalSpy changed(w.recorder, &ShortcutRecorder::changed);
        QTest::mouseClick(w.recorder->clearButton(), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString());
        QVERIFY(!w.recorder->isRecording());
    }

    void disabledBoxCannotRecord() {
        Window w;
        QVERIFY(w.ready());
        w.recorder->setValue("Alt+Q");
        w.recorder->setEnabled(false);
        QTest::mouseClick(w.recorder, Qt::LeftButton);
        QVERIFY(!w.recorder->isRecording());
        QCOMPARE(w.recorder->capTexts(), (QStringList{"Alt", "Q"}));
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w.recorder->graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(effect->opacity(), 0.7);
        QCOMPARE(w.recorder->cursor().shape(), Qt::ForbiddenCursor);
        // The box itself is grey under the dimming.
        w.recorder->setGraphicsEffect(nullptr);
        QCOMPARE(w.boxColour(), QColor("#f5f5f5"));
    }

    void disablingEndsRecording() {
        Window w;
        QVERIFY(w.ready());
        QTest::mouseClick(w.recorder, Qt::LeftButton);
        QVERIFY(w.recorder->isRecording());
        w.recorder->setEnabled(false);
        QVERIFY(!w.recorder->isRecording());
    }
};

QTEST_MAIN(TestShortcutRecorder)
#include "tst_shortcut_recorder.moc"
