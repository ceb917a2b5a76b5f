// Reading Tovik's options, at the start of a process and in the running copy
// that receives a later copy's arguments.

#include "core/CommandLine.h"

#include <QTest>

using namespace tovik;
using Action = CommandLine::Action;

// Lets the action and the command be columns of the table and be read back with QFETCH; Qt needs
// both declared at global scope before their first use.
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(tovik::RemoteCommand)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<QStringList>("options"); // after the program
        QTest::addColumn<Action>("action");
        QTest::addColumn<RemoteCommand>("command");
        // The rows set this when at least one given option is known, even if the line as a whole
        // is refused: "--bogus --quit" is true, "--bogus" alone is false.
        QTest::addColumn<bool>("ownOption");
        QTest::addColumn<QString>("problem");

        const auto none = RemoteCommand::None;
        QTest::newRow("nothing") << QStringList{} << Action::Run << none << false << "";
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << none << true << "";
        QTest::newRow("-h") << QStringList{"-h"} << Action::Help << none << true << "";
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << none << true
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << Action::Version << none << true << "";
        // Asking for help overrides the command beside it, and the command is dropped, so nothing
        // can be sent by mistake.
        QTest::newRow("help wins over a command")
            << QStringList{"--quit", "--help"} << Action::Help << none << true << "";
        QTest::newRow("--toggle-drawing") << QStringList{"--toggle-drawing"} << Action::Send
                                          << RemoteCommand::ToggleDrawing << true << "";
        QTest::newRow("--settings") << QStringList{"--settings"} << Action::Send
                                    << RemoteCommand::Settings << true << "";
        QTest::newRow("--quit") << QStringList{"--quit"} << Action::Send << RemoteCommand::Quit
                                << true << "";
        QTest::newRow("--toggle-zoom") << QStringList{"--toggle-zoom"} << Action::Send
                                       << RemoteCommand::ToggleZoom << true << "";
        QTest::newRow("--break-timer") << QStringList{"--break-timer"} << Action::Send
                                       << RemoteCommand::BreakTimer << true << "";
        // Two different commands are refused outright and neither is picked. The message names
        // both, so the user can see the clash.
        QTest::newRow("the zoom and the timer at once")
            << QStringList{"--toggle-zoom", "--break-timer"} << Action::Usage << none << true
            << "One command at a time: --toggle-zoom and --break-timer were both given.";
        // Repeating a command is harmless and is not counted as two.
        QTest::newRow("a command twice is one")
            << QStringList{"--quit", "--quit"} << Action::Send << RemoteCommand::Quit << true << "";
        QTest::newRow("two commands")
            << QStringList{"--settings", "--quit"} << Action::Usage << none << true
            << "One command at a time: --settings and --quit were both given.";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << Action::Usage << none << false
            << "Unknown option 'bogus'.";
        // One unknown option spoils the line: the valid --quit is not carried out, and the command
        // reads None.
        QTest::newRow("unknown beside a command")
            << QStringList{"--bogus", "--quit"} << Action::Usage << none << true
            << "Unknown option 'bogus'.";
        // --quit is recognised, so ownOption is true, but a flag with a value is an error and not
        // a flag with the value ignored.
        QTest::newRow("a value for a flag")
            << QStringList{"--quit=now"} << Action::Usage << none << true
            << "Unexpected value after '--quit'.";
        QTest::newRow("an argument") << QStringList{"notes.txt"} << Action::Usage << none << false
                                     << "Unexpected argument 'notes.txt'.";
        QTest::newRow("an argument beside a command")
            << QStringList{"--toggle-drawing", "x"} << Action::Usage << none << true
            << "Unexpected argument 'x'.";
        // After a single dash each letter is an option of its own, so "-quit" means q, u, i and t
        // and must not be taken for --quit.
        QTest::newRow("single dash is short options")
            << QStringList{"-quit"} << Action::Usage << none << false << "Unknown options: q, u, i, t.";
    }
    void reading() {
        QFETCH(QStringList, options);
        QFETCH(Action, action);
        QFETCH(RemoteCommand, command);
        QFETCH(bool, ownOption);
        QFETCH(QString, problem);

        // The first entry stands for the program and is skipped in reading; the table leaves it
        // out, so it is put back here.
        const CommandLine line = readCommandLine(QStringList{"/usr/bin/tovik"} + options);
        QCOMPARE(line.action, action);
        QCOMPARE(line.command, command);
        QCOMPARE(line.ownOption, ownOption);
        QCOMPARE(line.problem, problem);
    }

    void noProgramNameIsAProblem() {
        // Only a damaged message from another copy has no program name.
        const CommandLine line = readCommandLine({});
        // An empty list must lead to a usage problem and not to Run, which is what a program name
        // without options gives.
        QCOMPARE(line.action, Action::Usage);
        // The wording is left open here; it just has to say something.
        QVERIFY(!line.problem.isEmpty());
    }

    void helpNamesEveryOption() {
        const QString help = usageText();
        for (const char* option :
             {"-h, --help", "-v, --version", "--toggle-drawing", "--settings", "--quit",
              "--toggle-zoom", "--break-timer"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(help.startsWith("Usage: "));
    }

    void optionOfEachCommand() {
        QCOMPARE(optionOf(RemoteCommand::ToggleDrawing), "--toggle-drawing");
        QCOMPARE(optionOf(RemoteCommand::Settings), "--settings");
        QCOMPARE(optionOf(RemoteCommand::Quit), "--quit");
        QCOMPARE(optionOf(RemoteCommand::ToggleZoom), "--toggle-zoom");
        QCOMPARE(optionOf(RemoteCommand::BreakTimer), "--break-timer");
        // None has no option, and asking for it gives an empty text, not an error.
        QCOMPARE(optionOf(RemoteCommand::None), "");
    }
};

// Reading arguments needs no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
