// The focused application on a display of its own (Xvfb): WM_CLASS read from
// the focus window or the nearest window above it that has one, whether that
// window is this process's, the window manager's active window when the
// keyboard follows the pointer, and a change told once per new application
// when _NET_ACTIVE_WINDOW changes. Skipped when Xvfb is missing.

#include "fakes/PrivateXvfb.h"

#include "platform/x11/X11FocusedAppWatch.h"
#include "platform/x11/XcbHandles.h"

#include <QCoreApplication>
#include <QTest>

#include <cstring>
#include <optional>

using namespace tovik;

namespace {

// The desktop's clients, as the test makes them.
class Clients {
public:
    explicit Clients(const QByteArray& display) : m_connection(display.constData()) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(c())).data->root;
    }
    xcb_connection_t* c() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }

    xcb_window_t window(xcb_window_t parent) {
        const xcb_window_t id = xcb_generate_id(c());
        xcb_create_window(c(), XCB_COPY_FROM_PARENT, id, parent, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c(), id);
        return id;
    }
    void setClass(xcb_window_t window, const QByteArray& value) {
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, uint32_t(value.size()), value.constData());
    }
    void setPid(xcb_window_t window, quint32 pid) {
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    void setActive(xcb_window_t window) {
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &window);
    }
    void focus(xcb_window_t window) {
        xcb_set_input_focus(c(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        sync();
    }
    void sync() {
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    }

private:
    xcb_atom_t atom(const char* name) {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            c(), xcb_intern_atom(c(), 0, quint16(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    XcbConnection m_connection;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace

class TestX11FocusedApp : public QObject {
    Q_OBJECT

    PrivateXvfb xvfb;
    QByteArray display; // ":N"

private slots:
    void initTestCase() {
        if (!PrivateXvfb::available())
            QSKIP("Xvfb is needed for this test");
        xvfb.start();
        display = xvfb.display();
    }

    // The class where the focus lies, or above it; both names or one.
    void readsTheClassOfTheFocus_data() {
        QTest::addColumn<QByteArray>("wmClass"); // "" : none
        QTest::addColumn<int>("levelsAbove");    // of the focus, where the class is
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("className");
        QTest::newRow("on the focus") << QByteArray("keepassxc\0KeePassXC\0", 20) << 0
                                      << "keepassxc" << "KeePassXC";
        QTest::newRow("two levels up") << QByteArray("pinentry\0Pinentry\0", 18) << 2
                                       << "pinentry" << "Pinentry";
        QTest::newRow("no final NUL") << QByteArray("gcr-prompter\0Gcr-prompter", 25) << 0
                                      << "gcr-prompter" << "Gcr-prompter";
        QTest::newRow("the instance alone") << QByteArray("solo\0", 5) << 0 << "solo" << "";
        QTest::newRow("no class anywhere") << QByteArray() << 0 << "" << "";
    }
    void readsTheClassOfTheFocus() {
        QFETCH(QByteArray, wmClass);
        QFETCH(int, levelsAbove);
        Clients clients(display);
        const xcb_window_t top = clients.window(clients.root());
        xcb_window_t focus = top;
        for (int level = 0; level < levelsAbove; ++level)
            focus = clients.window(focus);
        if (!wmClass.isEmpty())
            clients.setClass(top, wmClass);
        clients.focus(focus);
        X11FocusedAppWatch watch(display);
        const FocusedApp app = watch.read();
        QTEST(app.window.instance, "instance");
        QTEST(app.window.className, "className");
        QVERIFY(!app.own);
    }

    void ownWindowsAreTold() {
        Clients clients(display);
        const xcb_window_t ours = clients.window(clients.root());
        clients.setClass(ours, QByteArray("tovik\0Tovik\0", 12));
        clients.setPid(ours, quint32(QCoreApplication::applicationPid()));
        const xcb_window_t theirs = clients.window(clients.root());
        clients.setClass(theirs, QByteArray("xterm\0XTerm\0", 12));
        clients.setPid(theirs, quint32(QCoreApplication::applicationPid() + 1));
        X11FocusedAppWatch watch(display);
        clients.focus(ours);
        QVERIFY(watch.read().own);
        clients.focus(theirs);
        QVERIFY(!watch.read().own);
    }

    // The keyboard follows the pointer: the active window names the application.
    void withoutAFocusWindowTheActiveOneTells() {
        Clients clients(display);
        const xcb_window_t active = clients.window(clients.root());
        clients.setClass(active, QByteArray("enpass\0Enpass\0", 14));
        clients.setActive(active);
        clients.focus(XCB_INPUT_FOCUS_POINTER_ROOT);
        X11FocusedAppWatch watch(display);
        QCOMPARE(watch.read().window, (WindowClass{"enpass", "Enpass"}));
    }

    // Told at the start, then at each announced move to another application;
    // not again for the same one.
    void changesAreToldOncePerApplication() {
        Clients clients(display);
        const xcb_window_t first = clients.window(clients.root());
        clients.setClass(first, QByteArray("first\0First\0", 12));
        const xcb_window_t second = clients.window(clients.root());
        clients.setClass(second, QByteArray("second\0Second\0", 14));
        const xcb_window_t secondToo = clients.window(clients.root());
        clients.setClass(secondToo, QByteArray("second\0Second\0", 14));
        clients.focus(first);
        clients.setActive(first);
        clients.sync();

        X11FocusedAppWatch watch(display);
        QStringList told;
        watch.start([&](const FocusedApp& app) { told << app.window.name(); });
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList{"First"}, 5000);

        const auto moveTo = [&](xcb_window_t window) {
            clients.focus(window);
            clients.setActive(window);
            clients.sync();
        };
        moveTo(second);
        QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList{"First", "Second"}), 5000);
        // Another window of the same application: nothing new to tell.
        moveTo(secondToo);
        QTest::qWait(200);
        QCOMPARE(told, (QStringList{"First", "Second"}));
        moveTo(first);
        QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList{"First", "Second", "First"}), 5000);
        // A focus the window manager does not announce is read at its next announcement.
        clients.focus(second);
        QTest::qWait(200);
        QCOMPARE(told.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestX11FocusedApp)
#include "tst_x11_focused_app.moc"
