// The portal's shortcut service where no portal can be reached: every
// shortcut stays a grab of the service it was handed, asked for under the
// text it was registered with, and the fallback is logged once.

#include "platform/common/PortalGlobalShortcuts.h"

#include "fakes/FakeGlobalShortcuts.h"
#include "fakes/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace tovik;

namespace {

const QString kNoBusLine = QStringLiteral(
    "Global shortcuts: no session bus; they are X11 key grabs, which fire only while an X11 "
    "window has the focus");

} // namespace

class TestPortalGlobalShortcuts : public QObject {
    Q_OBJECT

private slots:
    void withoutABusTheGrabsHoldEveryShortcut() {
        LogCapture log({"tovik.host"});
        const QDBusConnection bus = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/tovik-test-bus"), QStringLiteral("none"));
        QVERIFY(!bus.isConnected());
        auto grabs = std::make_unique<FakeGlobalShortcuts>();
        FakeGlobalShortcuts& fake = *grabs;
        PortalGlobalShortcuts service(std::move(grabs), bus, QStringLiteral("com.zelkat.tovik"));
        QSignalSpy events(&service, &GlobalShortcuts::shortcutEvent);

        QVERIFY(service.registerShortcut(QStringLiteral("Alt+`")));
        // The same shortcut in other words is held already; nothing parses "Alt+".
        const Status again = service.registerShortcut(QStringLiteral("option+`"));
        QVERIFY(!again);
        QCOMPARE(again.error(), QStringLiteral("shortcut \"option+`\" is already registered"));
        QVERIFY(!service.registerShortcut(QStringLiteral("Alt+")));
        QVERIFY(service.isRegistered(QStringLiteral("ALT+`")));
        QVERIFY(!service.isRegistered(QStringLiteral("Ctrl+`")));

        // The grab's refusal is the caller's, and nothing is held then.
        fake.registerRefusals[QStringLiteral("Ctrl+Q")] = QStringLiteral("taken");
        const Status refused = service.registerShortcut(QStringLiteral("Ctrl+Q"));
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("taken"));
        QVERIFY(!service.isRegistered(QStringLiteral("Ctrl+Q")));

        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(log.lines(QtWarningMsg), QStringList{kNoBusLine});

        fake.pressAndRelease(QStringLiteral("Alt+`"));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.at(1).at(0).toString(), QStringLiteral("Alt+`"));
        QCOMPARE(events.at(1).at(1).value<ShortcutState>(), ShortcutState::Released);

        // Released under the text the grab was given.
        QVERIFY(service.unregisterShortcut(QStringLiteral("Option+`")));
        QVERIFY(!service.isRegistered(QStringLiteral("Alt+`")));
        QVERIFY(!service.unregisterShortcut(QStringLiteral("Alt+`")));
        QCOMPARE(fake.requests,
                 (QStringList{QStringLiteral("register Alt+`"), QStringLiteral("register Ctrl+Q"),
                              QStringLiteral("unregister Alt+`")}));
        QCOMPARE(log.lines(QtWarningMsg), QStringList{kNoBusLine});
    }
};

QTEST_GUILESS_MAIN(TestPortalGlobalShortcuts)
#include "tst_portal_global_shortcuts.moc"
