#include "core/CommandLine.h"

#include <QCommandLineParser>

#include <vector>

namespace tovik {
namespace {

struct CommandOption {
    RemoteCommand command;
    QString name;
    QString description;
};

const std::vector<CommandOption>& commandOptions() {
    static const std::vector<CommandOption> options{
        {RemoteCommand::ToggleDrawing, QStringLiteral("toggle-drawing"),
         QStringLiteral("Switch the board under the mouse pointer between click-through and "
                        "drawing, as the drawing shortcut does.")},
        {RemoteCommand::Settings, QStringLiteral("settings"),
         QStringLiteral("Show the settings window and give it the focus.")},
        {RemoteCommand::Quit, QStringLiteral("quit"),
         QStringLiteral("Quit, as the tray menu's Quit does.")},
        {RemoteCommand::ToggleZoom, QStringLiteral("toggle-zoom"),
         QStringLiteral("Zoom into the monitor under the mouse pointer, or out of the zoom, as "
                        "the zoom's shortcut does.")},
        {RemoteCommand::BreakTimer, QStringLiteral("break-timer"),
         QStringLiteral("Start the break timer on the monitor under the mouse pointer, as its "
                        "shortcut does.")},
    };
    return options;
}

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

// One parser for reading and for the help text, so the two cannot differ.
void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Shows mouse clicks and the keys held down on screen, and lets you draw over it.\n"
        "The command options (--toggle-drawing, --settings, --quit, --toggle-zoom,\n"
        "--break-timer) go to the copy of Tovik that is running; they never start one."));
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("Show this help and exit.")});
    parser.addOption(
        {{QStringLiteral("v"), kVersion}, QStringLiteral("Show the version and exit.")});
    for (const CommandOption& option : commandOptions())
        parser.addOption({option.name, option.description});
}

CommandLine problem(QString text, bool ownOption) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.problem = std::move(text);
    line.ownOption = ownOption;
    return line;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    // A message from another copy always names the program first.
    if (arguments.isEmpty())
        return problem(QStringLiteral("No program name."), false);

    QCommandLineParser parser;
    describe(parser);
    const bool parsed = parser.parse(arguments);
    const bool ownOption = !parser.optionNames().isEmpty();
    if (!parsed)
        return problem(parser.errorText(), ownOption);

    CommandLine line;
    line.ownOption = ownOption;
    if (parser.isSet(kHelp)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(kVersion)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return problem(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()), ownOption);

    for (const CommandOption& option : commandOptions()) {
        if (!parser.isSet(option.name))
            continue;
        if (line.command != RemoteCommand::None)
            return problem(QStringLiteral("One command at a time: %1 and %2 were both given.")
                               .arg(optionOf(line.command), optionOf(option.command)),
                           ownOption);
        line.action = CommandLine::Action::Send;
        line.command = option.command;
    }
    return line;
}

QString usageText() {
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

QString optionOf(RemoteCommand command) {
    for (const CommandOption& option : commandOptions())
        if (option.command == command)
            return QStringLiteral("--") + option.name;
    return {};
}

} // namespace tovik
