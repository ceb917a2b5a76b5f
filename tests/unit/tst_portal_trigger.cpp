// Accelerators as the desktop portal's triggers: the modifiers in capitals in
// one order, the key as the keysym its US position types without Shift.

#include "platform/common/PortalTrigger.h"

#include <QTest>

using namespace tovik;

class TestPortalTrigger : public QObject {
    Q_OBJECT

private slots:
    void trigger_data() {
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<QString>("trigger");

        // clang-format off
        QTest::newRow("default drawing") << "Alt+`" << "ALT+grave";
        QTest::newRow("letter in lower case") << "Ctrl+Shift+A" << "CTRL+SHIFT+a";
        QTest::newRow("any order in, one order out")
            << "Command+Alt+Shift+Ctrl+K" << "CTRL+SHIFT+ALT+LOGO+k";
        QTest::newRow("aliases") << "control+option+super+z" << "CTRL+ALT+LOGO+z";
        QTest::newRow("digit") << "Ctrl+1" << "CTRL+1";
        QTest::newRow("shifted slash is the slash key") << "Shift+/" << "SHIFT+slash";
        QTest::newRow("minus") << "Ctrl+-" << "CTRL+minus";
        QTest::newRow("equals") << "Ctrl+=" << "CTRL+equal";
        QTest::newRow("brackets") << "Alt+[" << "ALT+bracketleft";
        QTest::newRow("closing bracket") << "Alt+]" << "ALT+bracketright";
        QTest::newRow("backslash") << "Alt+\\" << "ALT+backslash";
        QTest::newRow("semicolon") << "Alt+;" << "ALT+semicolon";
        QTest::newRow("apostrophe") << "Alt+'" << "ALT+apostrophe";
        QTest::newRow("comma") << "Alt+," << "ALT+comma";
        QTest::newRow("full stop") << "Alt+." << "ALT+period";
        QTest::newRow("space") << "Super+Space" << "LOGO+space";
        QTest::newRow("enter") << "Ctrl+Enter" << "CTRL+Return";
        QTest::newRow("backspace") << "Alt+Backspace" << "ALT+BackSpace";
        QTest::newRow("escape") << "Ctrl+Escape" << "CTRL+Escape";
        QTest::newRow("tab") << "Alt+Tab" << "ALT+Tab";
        QTest::newRow("delete") << "Ctrl+Alt+Delete" << "CTRL+ALT+Delete";
        QTest::newRow("insert") << "Shift+Insert" << "SHIFT+Insert";
        QTest::newRow("home") << "Ctrl+Home" << "CTRL+Home";
        QTest::newRow("end") << "Ctrl+End" << "CTRL+End";
        QTest::newRow("page up") << "Ctrl+PageUp" << "CTRL+Page_Up";
        QTest::newRow("page down") << "Ctrl+PageDown" << "CTRL+Page_Down";
        QTest::newRow("arrow up") << "Alt+ArrowUp" << "ALT+Up";
        QTest::newRow("arrow down") << "Alt+ArrowDown" << "ALT+Down";
        QTest::newRow("arrow left") << "Alt+ArrowLeft" << "ALT+Left";
        QTest::newRow("arrow right") << "Alt+ArrowRight" << "ALT+Right";
        QTest::newRow("function key alone") << "F5" << "F5";
        QTest::newRow("high function key") << "Shift+F24" << "SHIFT+F24";
        // clang-format on
    }
    void trigger() {
        QFETCH(QString, accelerator);
        QFETCH(QString, trigger);
        const auto parsed = parseAccelerator(accelerator);
        QVERIFY2(parsed, qPrintable(accelerator));
        QCOMPARE(portalTrigger(parsed.value()), trigger);
    }

    // Every key an accelerator can name has a keysym name of letters, digits
    // and "_" only, as the shortcuts form asks, and no two keys share one.
    void everyKeyHasItsOwnKeysymName() {
        QStringList seen;
        for (unsigned code = 0; code < 256; ++code) {
            const QString key = acceleratorKeyAtEvdevCode(code);
            if (key.isEmpty())
                continue;
            const auto parsed = parseAccelerator(QStringLiteral("Ctrl+") + key);
            QVERIFY2(parsed, qPrintable(key));
            const QString name = portalTrigger(parsed.value()).mid(5);
            for (const QChar c : name)
                QVERIFY2(c.isLetterOrNumber() || c == QLatin1Char('_'), qPrintable(name));
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen << name;
        }
        QCOMPARE(seen.size(), 86); // every key of the accelerators
    }
};

QTEST_GUILESS_MAIN(TestPortalTrigger)
#include "tst_portal_trigger.moc"
