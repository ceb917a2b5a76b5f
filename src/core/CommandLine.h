#pragma once
// Tovik's command-line options: help, version, and the commands that a later
// start hands to the running copy. The same reading serves both ends: the
// process started with the options, and the running copy that receives them.

#include <QString>
#include <QStringList>

namespace tovik {

// What a later start asks the running copy to do.
enum class RemoteCommand {
    None,
    ToggleDrawing, // as the drawing shortcut: the board under the pointer
    Settings,      // show and focus the settings window
    Quit,          // as the tray menu's quit
    ToggleZoom,    // as the zoom's shortcut: the monitor under the pointer
    BreakTimer,    // as the break timer's shortcut: the monitor under the pointer
};

struct CommandLine {
    enum class Action {
        Run,     // no option: start, or hand over to the running copy as always
        Help,    // print the usage and end
        Version, // print the name and version and end
        Send,    // hand `command` to the running copy and end
        Usage,   // the options make no sense; `problem` says why
    };
    Action action = Action::Run;
    RemoteCommand command = RemoteCommand::None;
    QString problem;
    // Whether any option of Tovik's own was given. A usage problem without one
    // may be the toolkit's options, which only the toolkit can take out.
    bool ownOption = false;
};

// Reads a process's arguments, the program first.
CommandLine readCommandLine(const QStringList& arguments);

// The text of --help: usage line, description and options.
QString usageText();

// The option that sends `command` ("--quit"), for messages.
QString optionOf(RemoteCommand command);

} // namespace tovik
