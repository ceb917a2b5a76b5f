// The control on D-Bus, on a private bus of the test's own: the code answers
// the interface file's members and no others, ill-formed calls get error
// answers and reach no action, good ones reach theirs after the answer, the
// properties read and announce their changes once, and a name that another
// connection holds is left to it.

#include "platform/common/DBusRemoteControl.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using namespace tovik;

using Member = DBusRemoteControl::Member;

namespace {

// The standard interface through which the tests read and set properties, and whose
// PropertiesChanged signal they listen for.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Stands in for the application: every command leaves its name in `calls`, in the order it came,
// and the two queries return whatever the test last put into `paused` and `drawing`. Nothing links
// the two sides, so state changes only when a test assigns it.
class FakeActions : public RemoteActions {
public:
    void toggleDrawing() override { calls << QStringLiteral("toggleDrawing"); }
    void showSettings() override { calls << QStringLiteral("showSettings"); }
    void quit() override { calls << QStringLiteral("quit"); }
    // Records the flag as text, such as "setEchoPaused true", and leaves `paused` as it was; a
    // test that wants the property to change sets the field itself.
    void setEchoPaused(bool paused) override {
        calls << QStringLiteral("setEchoPaused %1").arg(paused ? "true" : "false");
    }
    void toggleSpotlight() override { calls << QStringLiteral("toggleSpotlight"); }
    void toggleZoom() override { calls << QStringLiteral("toggleZoom"); }
    void startBreakTimer() override { calls << QStringLiteral("startBreakTimer"); }
    bool echoPaused() const override { return paused; }
    std::vector<std::uint32_t> drawingMonitors() const override { return drawing; }

    QStringList calls;
    bool paused = false;
    std::vector<std::uint32_t> drawing;
};

// The members the interface file declares, read as a bus client reads them.
std::vector<Member> fileMembers(const QString& xml, QString* interfaceName) {
    std::vector<Member> members;
    QXmlStreamReader reader(xml);
    // `atEnd()` is also true after a parse error, so malformed XML ends the loop too and is
    // reported below it.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("interface")) {
            *interfaceName = attributes.value(QLatin1String("name")).toString();
        } else if (reader.name() == QLatin1String("method")) {
            // The signature starts empty and grows as the `arg` elements that follow are read: two
            // arguments of types `s` and `u` would make it `su`. This relies on the arguments
            // coming right after their own method.
            members.push_back(
                {Member::Kind::Method, attributes.value(QLatin1String("name")).toString(), {}});
        } else if (reader.name() == QLatin1String("arg")) {
            // Methods only take arguments in: they answer nothing.
            if (attributes.value(QLatin1String("direction")) != QLatin1String("in"))
                members.push_back({Member::Kind::Method, QStringLiteral("answer of a method"), {}});
            // Needs an entry to exist already, which holds as long as an `arg` stands inside a
            // method or a signal. For an argument that is not marked "in", the type goes to the
            // marker entry just pushed, not to the method.
            members.back().signature += attributes.value(QLatin1String("type")).toString();
        } else if (reader.name() == QLatin1String("property")) {
            // Any access but "read" puts a suffix on the name, so a property that became writable
            // in the XML no longer matches the code's list and the comparison shows why.
            const bool readOnly =
                attributes.value(QLatin1String("access")) == QLatin1String("read");
            members.push_back({Member::Kind::Property,
                               attributes.value(QLatin1String("name")).toString() +
                                   (readOnly ? QString() : QStringLiteral(" (writable)")),
                               attributes.value(QLatin1String("type")).toString()});
        } else if (reader.name() == QLatin1String("signal")) {
            // A signal has no kind of its own here; it becomes an entry that is not expected in
            // the code's list, so declaring one makes the comparison fail.
            members.push_back({Member::Kind::Method, QStringLiteral("a signal"), {}});
        }
    }
    // The parser's message is added as a member, so broken XML fails the comparison with the
    // reason in its output rather than passing as a shorter list.
    if (reader.hasError())
        members.push_back({Member::Kind::Method, reader.errorString(), {}});
    return members;
}

// Turns members into sorted lines such as "method Quit()", so two lists compare equal whatever
// order they were declared in, while a duplicate still counts. Text lines also make a failed
// comparison readable.
QStringList namesOf(const std::vector<Member>& members) {
    QStringList names;
    for (const Member& member : members)
        names << QStringLiteral("%1 %2(%3)")
                     .arg(member.kind == Member::Kind::Method ? "method" : "property", member.name,
                          member.signature);
    names.sort();
    return names;
}

} // namespace

// Each test builds its own FakeActions and a control on the "tovik" connection, then talks to it
// from the "caller" connection over a real bus. Both ends live in one thread, so waits for the
// control must run the event loop. The control gives the name back when it is destroyed, which
// lets the next test claim it; the actions are declared before the control so that they outlive
// it.
class TestDBusControl : public QObject {
    Q_OBJECT

public slots:
    // Public because Qt Test runs private slots as test functions. It takes the whole message so
    // that tests can check the signature as well as the arguments.
    void onPropertiesChanged(const QDBusMessage& message) { m_changes << message; }

private slots:
    // Brings up the bus before any test: the daemon first, then its address, then the two
    // connections that need the address, and last the subscription that fills `m_changes`.
    void initTestCase() {
        // With `--nofork` the daemon stays our child process, so it can be killed at the end;
        // `--print-address=1` makes it write its address to standard output, where it is read
        // below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon does not start");
        // Waits for a complete line, since reading earlier could yield only part of the address.
        QVERIFY(QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, 5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        QVERIFY(server().isConnected());
        QVERIFY(caller().isConnected());
        // The empty service name accepts the signal from any sender; path, interface and member do
        // the filtering. It is connected once and serves all tests.
        QVERIFY(caller().connect(QString(), DBusRemoteControl::kPath, kProperties,
                                 QStringLiteral("PropertiesChanged"), this,
                                 SLOT(onPropertiesChanged(QDBusMessage))));
    }

    // Closes the named connections while the bus still runs, then stops the daemon. A connection
    // opened under a further name on this bus belongs in this list.
    void cleanupTestCase() {
        for (const QString& name :
             {QStringLiteral("tovik"), QStringLiteral("caller"), QStringLiteral("holder")})
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // Runs before every test function and every data row, so announcements from an earlier one are
    // not counted again.
    void init() { m_changes.clear(); }

    void theInterfaceFileHoldsWhatTheCodeAnswers() {
        QString interfaceName;
        const std::vector<Member> declared =
            fileMembers(DBusRemoteControl::interfaceFile(), &interfaceName);
        QCOMPARE(interfaceName, DBusRemoteControl::kInterface);
        QCOMPARE(namesOf(declared), namesOf(DBusRemoteControl::members()));
        // Seven methods and two properties. The comparison above would also pass if a member
        // vanished from both sides; this count would not, so it has to be changed along with the
        // interface.
        QCOMPARE(DBusRemoteControl::members().size(), std::size_t(9));
    }

    // Checks what a client sees on the running bus, not just the file: the Introspect answer is
    // cut down to our interface and read by the same parser.
    void introspectionIsTheFilesInterface() {
        FakeActions actions;
        DBusRemoteControl control(server());
        control.start(actions);
        QVERIFY(control.offered());
        const QDBusMessage answer = ask(QDBusMessage::createMethodCall(
            DBusRemoteControl::kService, DBusRemoteControl::kPath,
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
        QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
        QString interfaceName;
        const QString live = answer.arguments().value(0).toString();
        // The bus adds its standard interfaces; ours is the file's.
        const qsizetype ours = live.indexOf(QLatin1String("<interface name=\"com.zelkat.Tovik\""));
        QVERIFY(ours >= 0);
        // The first closing tag after our opening one ends our element, as interfaces do not nest.
        // The 12 is the length of `</interface>`: with `ours` at 100 and `end` at 400, 312
        // characters are taken, closing tag included, which leaves a well-formed document with one
        // root.
        const qsizetype end = live.indexOf(QLatin1String("</interface>"), ours);
        const QString element = live.mid(ours, end + 12 - ours);
        QCOMPARE(namesOf(fileMembers(element, &interfaceName)),
                 namesOf(DBusRemoteControl::members()));
    }

    // Each row gives the interface, member and arguments of one call and the error name it must
    // get. Most rows are wrong in the type or number of arguments; the others name something that
    // does not exist or may not be written.
    void illFormedCallsAreRefused_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        const QString own = DBusRemoteControl::kInterface;
        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        QTest::newRow("no flag") << own << "SetEchoPaused" << QVariantList{} << invalid;
        QTest::newRow("a text for the flag")
            << own << "SetEchoPaused" << QVariantList{QStringLiteral("true")} << invalid;
        // The number travels as an `i`, not a `b`; it must be refused, not converted to true.
        QTest::newRow("a number for the flag")
            << own << "SetEchoPaused" << QVariantList{1} << invalid;
        QTest::newRow("two flags")
            << own << "SetEchoPaused" << QVariantList{true, false} << invalid;
        // A variant holding a boolean has the signature `v`, so it is not the plain `b` the method
        // takes, although the value inside would fit.
        QTest::newRow("a flag in a variant")
            << own << "SetEchoPaused" << QVariantList{QVariant::fromValue(QDBusVariant(true))}
            << invalid;
        QTest::newRow("an argument to the toggle")
            << own << "ToggleDrawing" << QVariantList{true} << invalid;
        QTest::newRow("an argument to the settings")
            << own << "ShowSettings" << QVariantList{QStringLiteral("x")} << invalid;
        QTest::newRow("an argument to quit") << own << "Quit" << QVariantList{0} << invalid;
        QTest::newRow("an argument to the spotlight")
            << own << "ToggleSpotlight" << QVariantList{true} << invalid;
        QTest::newRow("a factor for the zoom")
            << own << "ToggleZoom" << QVariantList{2.0} << invalid;
        QTest::newRow("minutes for the timer")
            << own << "StartBreakTimer" << QVariantList{5u} << invalid;
        QTest::newRow("no such method")
            << own << "Explode" << QVariantList{} << "org.freedesktop.DBus.Error.UnknownMethod";
        // Only one argument, where Get takes the interface name and the property name.
        QTest::newRow("a property without its interface")
            << kProperties << "Get" << QVariantList{QStringLiteral("EchoPaused")} << invalid;
        QTest::newRow("a property by number")
            << kProperties << "Get" << QVariantList{own, 1} << invalid;
        QTest::newRow("all properties of nothing")
            << kProperties << "GetAll" << QVariantList{} << invalid;
        QTest::newRow("no such property")
            << kProperties << "Get" << QVariantList{own, QStringLiteral("Colour")}
            << "org.freedesktop.DBus.Error.UnknownProperty";
        QTest::newRow("another interface's property")
            << kProperties << "Get"
            << QVariantList{QStringLiteral("org.example.Other"), QStringLiteral("EchoPaused")}
            << "org.freedesktop.DBus.Error.UnknownInterface";
        // The call itself is well formed, with signature `ssv`, so the refusal is about the
        // property being read-only.
        QTest::newRow("a property set") << kProperties << "Set"
                                        << QVariantList{own, QStringLiteral("EchoPaused"),
                                                        QVariant::fromValue(QDBusVariant(true))}
                                        << "org.freedesktop.DBus.Error.PropertyReadOnly";
        // The same property with a bare boolean for the last argument: the wrong shape is reported
        // as InvalidArgs, ahead of the property being read-only.
        QTest::newRow("a property set without a variant")
            << kProperties << "Set" << QVariantList{own, QStringLiteral("EchoPaused"), true}
            << invalid;
    }

    void illFormedCallsAreRefused() {
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        FakeActions actions;
        DBusRemoteControl control(server());
        control.start(actions);
        QDBusMessage call = QDBusMessage::createMethodCall(
            DBusRemoteControl::kService, DBusRemoteControl::kPath, interface, member);
        call.setArguments(arguments);

        const QDBusMessage answer = ask(call);
        QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(answer.errorName(), error);
        QTest::qWait(20); // an action would have run from the event loop by now
        // An error answer alone is not enough: no action at all may have been recorded.
        QCOMPARE(actions.calls, QStringList());
    }

    void goodCallsReachTheirActionAfterTheAnswer_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("action");
        QTest::newRow("toggle") << "ToggleDrawing" << QVariantList{} << "toggleDrawing";
        QTest::newRow("settings") << "ShowSettings" << QVariantList{} << "showSettings";
        QTest::newRow("quit") << "Quit" << QVariantList{} << "quit";
        QTest::newRow("pause") << "SetEchoPaused" << QVariantList{true} << "setEchoPaused true";
        QTest::newRow("resume") << "SetEchoPaused" << QVariantList{false} << "setEchoPaused false";
        QTest::newRow("spotlight") << "ToggleSpotlight" << QVariantList{} << "toggleSpotlight";
        QTest::newRow("zoom") << "ToggleZoom" << QVariantList{} << "toggleZoom";
        QTest::newRow("break timer") << "StartBreakTimer" << QVariantList{} << "startBreakTimer";
    }

    void goodCallsReachTheirActionAfterTheAnswer() {
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, action);
        FakeActions actions;
        DBusRemoteControl control(server());
        control.start(actions);
        // D-Bus allows a method call without an interface, so each member is called once with ours
        // and once with none, and both must work.
        for (const QString& interface : {DBusRemoteControl::kInterface, QString()}) {
            // Both rounds share one FakeActions; without this the second would find the first
            // one's call still listed.
            actions.calls.clear();
            QDBusMessage call = QDBusMessage::createMethodCall(
                DBusRemoteControl::kService, DBusRemoteControl::kPath, interface, member);
            call.setArguments(arguments);
            // Asynchronous on purpose: the control answers from this thread's event loop, which a
            // blocking call would hold up.
            const QDBusPendingCall pending = caller().asyncCall(call);
            QTRY_VERIFY(pending.isFinished());
            QCOMPARE(pending.reply().type(), QDBusMessage::ReplyMessage);
            QCOMPARE(pending.reply().arguments(), QVariantList());
            // Retries because the action may run a turn of the event loop later than the answer.
            // Comparing the whole list also shows that nothing else ran and that it ran once.
            QTRY_COMPARE(actions.calls, QStringList{action});
        }
    }

    void propertiesReadWhatTheActionsSay() {
        FakeActions actions;
        actions.paused = true;
        actions.drawing = {0, 2};
        DBusRemoteControl control(server());
        control.start(actions);

        QCOMPARE(property(QStringLiteral("EchoPaused")).variant(), QVariant(true));
        QCOMPARE(monitors(property(QStringLiteral("DrawingMonitors")).variant()),
                 (QList<uint>{0, 2}));
        // Changed without telling the control: the next read must still give the new value, so a
        // Get has to ask the actions and not answer from a remembered state.
        actions.drawing = {};
        // An empty array still carries the signature `au`, so this is a real empty list and not
        // the {999} that `monitors()` gives for a wrong type.
        QCOMPARE(monitors(property(QStringLiteral("DrawingMonitors")).variant()), QList<uint>());

        QDBusMessage getAll =
            QDBusMessage::createMethodCall(DBusRemoteControl::kService, DBusRemoteControl::kPath,
                                           kProperties, QStringLiteral("GetAll"));
        getAll << DBusRemoteControl::kInterface;
        const QDBusMessage all = ask(getAll);
        QCOMPARE(all.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(all.signature(), QStringLiteral("a{sv}"));
        const QVariantMap map = qdbus_cast<QVariantMap>(all.arguments().value(0));
        // QVariantMap keeps its keys sorted, so the order here is alphabetical and not that of the
        // answer.
        QCOMPARE(map.keys(), (QStringList{"DrawingMonitors", "EchoPaused"}));
        QCOMPARE(map.value(QStringLiteral("EchoPaused")), QVariant(true));
    }

    void aChangeIsAnnouncedOnceWithItsValue() {
        FakeActions actions;
        DBusRemoteControl control(server());
        control.start(actions);

        // Told of a change that is none: nothing is said.
        control.echoPausedChanged();
        control.drawingMonitorsChanged();
        // From here three notifications but two changes: false to true is announced, the repeat is
        // not, and the monitor list going from empty to {1} is.
        actions.paused = true;
        control.echoPausedChanged();
        control.echoPausedChanged();
        actions.drawing = {1};
        control.drawingMonitorsChanged();
        QTRY_COMPARE(m_changes.size(), 2);
        // The wait above ends as soon as two signals are in; this leaves time for a surplus third
        // to arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(m_changes.size(), 2);

        QCOMPARE(m_changes[0].arguments().value(0).toString(), DBusRemoteControl::kInterface);
        // The standard layout of PropertiesChanged: interface name, changed properties with their
        // values, names of invalidated properties.
        QCOMPARE(m_changes[0].signature(), QStringLiteral("sa{sv}as"));
        const QVariantMap paused = qdbus_cast<QVariantMap>(m_changes[0].arguments().value(1));
        // The whole map is compared, so the announcement must carry the changed property and not
        // the unchanged one beside it.
        QCOMPARE(paused, (QVariantMap{{QStringLiteral("EchoPaused"), true}}));
        const QVariantMap drawing = qdbus_cast<QVariantMap>(m_changes[1].arguments().value(1));
        QCOMPARE(drawing.keys(), QStringList{QStringLiteral("DrawingMonitors")});
        QCOMPARE(monitors(drawing.value(QStringLiteral("DrawingMonitors"))), QList<uint>{1});
    }

    void aNameAnotherConnectionHoldsIsLeftToIt() {
        QDBusConnection holder = QDBusConnection::connectToBus(m_address, QStringLiteral("holder"));
        // The holder must own the name before the control starts, or the control would get it.
        QVERIFY(holder.registerService(DBusRemoteControl::kService));
        FakeActions actions;
        {
            // The inner scope destroys the control while the holder still has the name, so its
            // cleanup is tested too.
            DBusRemoteControl control(server());
            // Has to be set up before `start()`; the test also fails if this exact warning does
            // not come.
            QTest::ignoreMessage(QtWarningMsg, "The session bus name com.zelkat.Tovik is taken: "
                                               "the D-Bus control is not offered");
            control.start(actions);
            QVERIFY(!control.offered());
            // The bus reports an owner by its unique connection name. This question goes to the
            // daemon, a separate process, so it may block without running our event loop.
            QCOMPARE(caller().interface()->serviceOwner(DBusRemoteControl::kService).value(),
                     holder.baseService());
            // The object went with the name: nobody reaches the actions here.
            QDBusMessage call = QDBusMessage::createMethodCall(
                server().baseService(), DBusRemoteControl::kPath, DBusRemoteControl::kInterface,
                QStringLiteral("Quit"));
            // The call was addressed to the connection's unique name, because the well-known name
            // would lead to the holder instead.
            QCOMPARE(ask(call).type(), QDBusMessage::ErrorMessage);
            control.echoPausedChanged();
        }
        // Succeeds only if the holder still owns the name, so a control that released it on
        // destruction would show up here.
        QVERIFY(holder.unregisterService(DBusRemoteControl::kService));
        // Gives a late action or signal time to arrive before both lists are checked for being
        // empty.
        QTest::qWait(50);
        QCOMPARE(actions.calls, QStringList());
        QCOMPARE(m_changes.size(), 0);
    }

    void withoutABusNothingIsOffered() {
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
        QVERIFY(!none.isConnected());
        FakeActions actions;
        DBusRemoteControl control(none);
        QTest::ignoreMessage(QtWarningMsg,
                             "No session bus: the D-Bus control com.zelkat.Tovik is not offered");
        control.start(actions);
        QVERIFY(!control.offered());
        control.echoPausedChanged(); // says nothing and ends well
        // This connection is not in the list of `cleanupTestCase()`, so it is dropped here.
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

    // The check after the inner block runs when the control has been destroyed but the connection
    // is still open, so the name must have been released by the control and not by a disconnect.
    void theNameIsGivenBackWithTheControl() {
        FakeActions actions;
        {
            DBusRemoteControl control(server());
            control.start(actions);
            QVERIFY(control.offered());
            QVERIFY(caller().interface()->isServiceRegistered(DBusRemoteControl::kService).value());
        }
        QVERIFY(!caller().interface()->isServiceRegistered(DBusRemoteControl::kService).value());
    }

private:
    // `connectToBus()` opens the connection on the first call and returns the existing one for the
    // same name afterwards, so every call here means the same connection.
    QDBusConnection server() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("tovik"));
    }
    QDBusConnection caller() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("caller"));
    }

    // Sends `call` from the caller's connection and waits for the answer,
    // running the event loop meanwhile: the control answers from it.
    QDBusMessage ask(const QDBusMessage& call) {
        const QDBusPendingCall pending = caller().asyncCall(call, 5000);
        // Waits longer than the call's own 5000 ms limit, so a missing answer normally comes back
        // as a timeout error. The empty message returned otherwise is neither a reply nor an
        // error, so checks for either type fail.
        if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, 6000))
            return {};
        return pending.reply();
    }

    // Reads one property over the bus. On failure it returns the error text as the value, so the
    // caller's comparison fails and shows what went wrong.
    QDBusVariant property(const QString& name) {
        QDBusMessage get =
            QDBusMessage::createMethodCall(DBusRemoteControl::kService, DBusRemoteControl::kPath,
                                           kProperties, QStringLiteral("Get"));
        get << DBusRemoteControl::kInterface << name;
        const QDBusMessage answer = ask(get);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.signature() != "v")
            return QDBusVariant(QStringLiteral("no answer: %1").arg(answer.errorMessage()));
        return qdbus_cast<QDBusVariant>(answer.arguments().value(0));
    }

    // Qt leaves an array of unsigned integers inside a variant undecoded, as a QDBusArgument, so
    // it is decoded here. Any other type gives {999}, a list no test expects, which keeps a wrong
    // type from passing as an empty list.
    static QList<uint> monitors(const QVariant& value) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("au"))
            return {999};
        return qdbus_cast<QList<uint>>(argument);
    }

    QProcess m_daemon;
    QString m_address;
    // PropertiesChanged messages in order of arrival, emptied by `init()`.
    QList<QDBusMessage> m_changes;
};

// Runs with a QCoreApplication: the event loop is needed, a display is not.
QTEST_GUILESS_MAIN(TestDBusControl)
#include "tst_dbus_control.moc"
