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
        QTest::newRow("a shell on pts/0") << "shell-on-pts0.stat" << true << 0 << 870ll;
        QTest::newRow("a tmux client on pts/257") << "tmux-client-pts257.stat" << true << 257
                                                  << 4101ll;
        QTest::newRow("a name with spaces and parentheses, no terminal")
            << "daemon-no-tty.stat" << true << -1 << -1ll;
        QTest::newRow("cut short") << "cut-short.stat" << false << -1 << -1ll;
    }
    void stat() {
        QFETCH(QString, file);
        QFETCH(bool, read);
        QFETCH(int, pts);
        QFETCH(qlonglong, foreground);
        const QByteArray text = fixture(file);
        const std::optional<StatTerminal> terminal = statTerminal(view(text));
        QCOMPARE(terminal.has_value(), read);
        if (!terminal)
            return;
        QCOMPARE(ptsIndexOf(terminal->device).value_or(-1), pts);
        QCOMPARE(qlonglong(terminal->foregroundGroup), foreground);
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
