// What a terminal's modes and /proc's texts about it say: password prompt
// or not, which pseudo-terminal a descriptor is the primary of.

#include "platform/common/TerminalModes.h"

#include <QFile>
#include <QTest>

#include <termios.h>

using namespace tovik;

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QFINDTESTDATA("terminal/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

} // namespace

class TerminalModesTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data() {
        QTest::addColumn<qulonglong>("flags");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("fullScreen");
        const qulonglong cooked = ICANON | ISIG | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
        QTest::newRow("a shell running a command") << cooked << false << false;
        QTest::newRow("getpass") << qulonglong(cooked & ~(ECHO | ECHOE | ECHOK | ECHONL)) << true
                                 << false;
        QTest::newRow("read -s / stty -echo") << qulonglong(cooked & ~ECHO) << true << false;
        QTest::newRow("ssh's prompt, ECHONL kept") << qulonglong((cooked & ~ECHO) | ECHONL)
                                                   << true << false;
        QTest::newRow("readline's line editor") << qulonglong(ISIG | IEXTEN | ECHOCTL) << false
                                                << false;
        QTest::newRow("stty raw -echo") << qulonglong(0) << false << true;
        QTest::newRow("an editor (signals off)") << qulonglong(IEXTEN) << false << true;
        QTest::newRow("cbreak with the echo on") << qulonglong(ISIG | ECHO) << false << false;
        QTest::newRow("raw with the echo on") << qulonglong(ECHO) << false << true;
    }
    void modes() {
        QFETCH(qulonglong, flags);
        QFETCH(bool, password);
        QFETCH(bool, fullScreen);
        QCOMPARE(isPasswordMode(flags), password);
        QCOMPARE(isFullScreenMode(flags), fullScreen);
    }

    void fdinfo_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index"); // -1: not a pseudo-terminal's primary
        QTest::newRow("ptmx of /dev/pts/0") << "ptmx-0.fdinfo" << 0;
        QTest::newRow("ptmx of /dev/pts/273") << "ptmx-273.fdinfo" << 273;
        QTest::newRow("/dev/null") << "devnull.fdinfo" << -1;
        QTest::newRow("an eventfd") << "eventfd.fdinfo" << -1;
        QTest::newRow("a garbled index") << "garbled.fdinfo" << -1;
    }
    void fdinfo() {
        QFETCH(QString, file);
        QFETCH(int, index);
        const QByteArray text = fixture(file);
        QCOMPARE(ptyIndexOf(view(text)).value_or(-1), index);
    }

    void fdinfoKeyMustStartTheLine() {
        QCOMPARE(ptyIndexOf("pos:\t0\nnot-tty-index:\t4\n").value_or(-1), -1);
        QCOMPARE(ptyIndexOf("pos:\t0\ntty-index:\t4").value_or(-1), 4); // no final newline
    }

    void stat_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("pts"); // -1: no pseudo-terminal
        QTest::addColumn<qlonglong>("foreground");
        QTest::addColumn<qlonglong>("group");
        QTest::newRow("a shell on pts/0") << "shell-on-pts0.stat" << true << 0 << 870ll << 870ll;
        QTest::newRow("a tmux client on pts/257, in the foreground")
            << "tmux-client-pts257.stat" << true << 257 << 4101ll << 4101ll;
        QTest::newRow("a job in the background of pts/0")
            << "background-job-pts0.stat" << true << 0 << 870ll << 4200ll;
        QTest::newRow("a name with spaces and parentheses, no terminal")
            << "daemon-no-tty.stat" << true << -1 << -1ll << 77ll;
        QTest::newRow("cut short") << "cut-short.stat" << false << -1 << -1ll << -1ll;
    }
    void stat() {
        QFETCH(QString, file);
        QFETCH(bool, read);
        QFETCH(int, pts);
        QFETCH(qlonglong, foreground);
        QFETCH(qlonglong, group);
        const QByteArray text = fixture(file);
        const std::optional<StatTerminal> terminal = statTerminal(view(text));
        QCOMPARE(terminal.has_value(), read);
        if (!terminal)
            return;
        QCOMPARE(ptsIndexOf(terminal->device).value_or(-1), pts);
        QCOMPARE(qlonglong(terminal->foregroundGroup), foreground);
        QCOMPARE(qlonglong(terminal->group), group);
    }

    void tmuxSockets_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("socket");
        QTest::newRow("plain tmux") << QStringList{"tmux"} << "" << "/tmp/tmux-1000/default";
        QTest::newRow("a command after it")
            << QStringList{"tmux", "attach", "-t", "work"} << "" << "/tmp/tmux-1000/default";
        QTest::newRow("-L name") << QStringList{"tmux", "-L", "work", "new"} << ""
                                 << "/tmp/tmux-1000/work";
        QTest::newRow("-Lname, TMUX_TMPDIR")
            << QStringList{"tmux", "-Lwork"} << "/run/user/1000/" << "/run/user/1000/tmux-1000/work";
        QTest::newRow("-S path wins") << QStringList{"tmux", "-L", "x", "-S", "/srv/s", "a"} << ""
                                      << "/srv/s";
        QTest::newRow("flags and -f before -L")
            << QStringList{"tmux", "-2u", "-f", "/dev/null", "-L", "b"} << "" << "/tmp/tmux-1000/b";
        QTest::newRow("-L after the command is the command's")
            << QStringList{"tmux", "new-session", "-L", "x"} << "" << "/tmp/tmux-1000/default";
        QTest::newRow("-f's value is not an option")
            << QStringList{"tmux", "-f", "-Lnot", "new"} << "" << "/tmp/tmux-1000/default";
    }
    void tmuxSockets() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, tmpdir);
        QFETCH(QString, socket);
        std::vector<std::string> words;
        for (const QString& word : arguments)
            words.push_back(word.toStdString());
        QCOMPARE(QString::fromStdString(tmuxSocketPath(words, tmpdir.toStdString(), 1000)), socket);
    }

    void unixSockets() {
        const QByteArray table = fixture("net-unix.txt");
        QCOMPARE(unixSocketInodes(view(table), "/tmp/tmux-0/default"),
                 (std::vector<unsigned long>{1177003, 1177090}));
        QCOMPARE(unixSocketInodes(view(table), "/tmp/tmux-0/work"),
                 (std::vector<unsigned long>{1178113}));
        QCOMPARE(unixSocketInodes(view(table), "/tmp/tmux-0/default x"),
                 (std::vector<unsigned long>{1179000}));
        QVERIFY(unixSocketInodes(view(table), "/tmp/tmux-0").empty());
        // An abstract socket is named with "@": not the path without it.
        QVERIFY(unixSocketInodes(view(table), "/tmp/.X11-unix/X0").empty());
    }

    void devices_data() {
        QTest::addColumn<qulonglong>("device");
        QTest::addColumn<int>("pts");
        QTest::newRow("pts/0") << qulonglong(136 << 8) << 0;
        QTest::newRow("pts/255") << qulonglong((136 << 8) | 255) << 255;
        // Minors past 255 go in bits 20-31.
        QTest::newRow("pts/272") << qulonglong((136 << 8) | 16 | (1 << 20)) << 272;
        QTest::newRow("pts/70000") << qulonglong((136 << 8) | (70000 & 0xff) |
                                                 (qulonglong(70000 & ~0xff) << 12))
                                   << 70000;
        QTest::newRow("tty1, a console") << qulonglong((4 << 8) | 1) << -1;
        QTest::newRow("ttyS0, a serial line") << qulonglong((4 << 8) | 64) << -1;
        QTest::newRow("major 137") << qulonglong(137 << 8) << -1;
        QTest::newRow("a primary side, major 128") << qulonglong(128 << 8) << -1;
        QTest::newRow("no terminal") << qulonglong(0) << -1;
    }
    void devices() {
        QFETCH(qulonglong, device);
        QFETCH(int, pts);
        QCOMPARE(ptsIndexOf(device).value_or(-1), pts);
    }
};

QTEST_GUILESS_MAIN(TerminalModesTest)
#include "tst_terminal_modes.moc"
