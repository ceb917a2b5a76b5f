// The Wayland session as read from the environment: either variable says so.

#include "platform/DisplaySession.h"

#include <QMap>
#include <QTest>

using namespace tovik;

class TestDisplaySession : public QObject {
    Q_OBJECT

private slots:
    void fromEnvironment_data() {
        QTest::addColumn<QByteArray>("sessionType"); // XDG_SESSION_TYPE, "-" for unset
        QTest::addColumn<QByteArray>("display");     // WAYLAND_DISPLAY, "-" for unset
        QTest::addColumn<bool>("wayland");
        const QList<QByteArray> sockets{"wayland-0", "-"};
        const QList<std::pair<QByteArray, bool>> types{
            {"wayland", true}, {"x11", false}, {"tty", false}, {"-", false}};
        for (const auto& [type, byType] : types)
            for (const QByteArray& socket : sockets)
                QTest::newRow(("type " + type + ", display " + socket).constData())
                    << type << socket << (byType || socket != "-");
        // An empty variable is as good as none; the type's case matters.
        QTest::newRow("empty display") << QByteArray("x11") << QByteArray("") << false;
        QTest::newRow("empty type") << QByteArray("") << QByteArray("-") << false;
        QTest::newRow("capitalised type") << QByteArray("Wayland") << QByteArray("-") << false;
    }
    void fromEnvironment() {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, display);
        QFETCH(bool, wayland);
        QMap<QByteArray, QByteArray> environment{{"LANG", "en_US.UTF-8"}};
        if (sessionType != "-")
            environment["XDG_SESSION_TYPE"] = sessionType;
        if (display != "-")
            environment["WAYLAND_DISPLAY"] = display;
        QStringList asked;
        const bool answer = waylandFromEnvironment([&](const char* name) {
            asked << QString::fromLatin1(name);
            return environment.value(name);
        });
        QCOMPARE(answer, wayland);
        QVERIFY(!asked.contains("LANG"));
    }
};

QTEST_APPLESS_MAIN(TestDisplaySession)
#include "tst_display_session.moc"
