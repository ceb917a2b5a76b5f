// Key names as typed reach a log only through TOVIK_LOG_KEYS=1: no logging
// rule, wildcard or exact, opens tovik.keys, and the bus log redacts the key
// of the desktop hook's events and the text it typed.

#include "fakes/LogCapture.h"

#include "core/Logging.h"
#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"

#include <QLoggingCategory>
#include <QTest>

using namespace tovik;

namespace {

const char* const kRules[] = {
    "*.debug=true",
    "*=true",
    "tovik.*=true",
    "tovik.keys.debug=true\ntovik.keys.info=true",
    "tovik.bus.debug=true",
};

} // namespace

class TestKeyLogging : public QObject {
    Q_OBJECT

    // The bus log's line for one key press, with every rule above in force.
    QStringList busLines() {
        HostBus bus;
        LogCapture log({"tovik.bus"});
        bus.emitEvent(EventTarget::all(), "key-press", Json{{"key", "KeyH"}});
        bus.emitEvent(EventTarget::all(), "key-release", Json{{"key", "KeyH"}});
        bus.emitEvent(EventTarget::all(), "mouse-click", Json{{"x", 1}, {"y", 2}});
        return log.lines();
    }

private slots:
    void cleanup() { QLoggingCategory::setFilterRules({}); }

    void switchValue_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("space") << QByteArray(" 1") << false;
    }
    void switchValue() {
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        QCOMPARE(keyNamesRequested(value), on);
    }

    void noRuleOpensKeyNames_data() {
        QTest::addColumn<QString>("rules");
        for (const char* rules : kRules)
            QTest::newRow(rules) << QString::fromLatin1(rules);
    }
    void noRuleOpensKeyNames() {
        QFETCH(QString, rules);
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules(rules);
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            QVERIFY(!lcKeys().isEnabled(type));
        // Qt's own lines about the key events of our windows carry their text.
        // So do the input methods' (IBus) and the compose table's key filtering.
        for (const char* name : {"qt.gui.shortcutmap", "qt.qpa.xkeyboard", "qt.qpa.events",
                                 "qt.accessibility.atspi", "qt.qpa.input.methods",
                                 "qt.qpa.input.methods.serialize", "qt.qpa.input.events",
                                 "qt.xkb.compose"}) {
            const QLoggingCategory qtCategory(name);
            QVERIFY2(!qtCategory.isDebugEnabled(), name);
        }
        // The rules still rule every other category.
        QCOMPARE(lcBus().isDebugEnabled(), rules != "tovik.keys.debug=true\ntovik.keys.info=true");
    }

    // A rule naming Qt's input-method category itself opens it no more than a wildcard does.
    void namedQtRuleDoesNotOpenTypedText_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("category");
        QTest::newRow("input methods") << "qt.qpa.input.methods.debug=true" << "qt.qpa.input.methods";
        QTest::newRow("ibus serialize") << "qt.qpa.input.methods.serialize.debug=true"
                                        << "qt.qpa.input.methods.serialize";
        QTest::newRow("qt wildcard") << "qt.*.debug=true" << "qt.qpa.input.methods";
        QTest::newRow("compose") << "qt.xkb.compose.debug=true" << "qt.xkb.compose";
    }
    void namedQtRuleDoesNotOpenTypedText() {
        QFETCH(QString, rules);
        QFETCH(QString, category);
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules(rules);
        const QByteArray name = category.toLatin1();
        const QLoggingCategory qtCategory(name.constData());
        QVERIFY(!qtCategory.isDebugEnabled());
        QVERIFY(!qtCategory.isInfoEnabled());
        QVERIFY(qtCategory.isWarningEnabled()); // failures still show
        // An unrelated Qt category follows the same rule as before.
        const QLoggingCategory screens("qt.qpa.screen");
        QCOMPARE(screens.isDebugEnabled(), rules == "qt.*.debug=true");
    }

    void switchOpensKeyNames() {
        installKeyNameGate(true);
        QVERIFY(lcKeys().isInfoEnabled());
        {
            QLoggingCategory::setFilterRules("*.debug=true");
            const QLoggingCategory qtCategory("qt.gui.shortcutmap");
            QVERIFY(qtCategory.isDebugEnabled());
            QLoggingCategory::setFilterRules({});
        }
        QVERIFY(!lcKeys().isDebugEnabled()); // the pages' per-board lines stay opt-in
        QLoggingCategory::setFilterRules("tovik.keys.debug=true");
        QVERIFY(lcKeys().isDebugEnabled());
        installKeyNameGate(false);
        QVERIFY(!lcKeys().isInfoEnabled());
    }

    void busLogRedactsTypedKeys() {
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules("*.debug=true");
        QCOMPARE(busLines(), QStringList({R"(event key-press -> all: {"key":"<redacted>"})",
                                          R"(event key-release -> all: {"key":"<redacted>"})",
                                          R"(event mouse-click -> all: {"x":1,"y":2})"}));
    }

    // What a press typed is redacted as its key is, on the JSON and the typed road.
    void busLogRedactsTypedText() {
        installKeyNameGate(false);
        QLoggingCategory::setFilterRules("tovik.bus.debug=true");
        HostBus bus;
        LogCapture log({"tovik.bus"});
        bus.emitEvent(EventTarget::all(), "key-press", Json{{"key", "KeyH"}, {"text", "h"}});
        bus.emitEvent(EventTarget::all(), events::keyPress,
                      KeyEvent{QStringLiteral("KeyH"), QStringLiteral("h")});
        bus.emitEvent(EventTarget::all(), events::keyPress,
                      KeyEvent{QStringLiteral("Equal"), QString()});
        const QString redacted = R"(event key-press -> all: {"key":"<redacted>","text":"<redacted>"})";
        QCOMPARE(log.lines(), QStringList({redacted, redacted, redacted}));
    }

    void busLogNamesKeysWhenAsked() {
        installKeyNameGate(true);
        QLoggingCategory::setFilterRules("tovik.bus.debug=true");
        QCOMPARE(busLines(), QStringList({R"(event key-press -> all: {"key":"KeyH"})",
                                          R"(event key-release -> all: {"key":"KeyH"})",
                                          R"(event mouse-click -> all: {"x":1,"y":2})"}));
        installKeyNameGate(false);
    }
};

QTEST_GUILESS_MAIN(TestKeyLogging)
#include "tst_key_logging.moc"
