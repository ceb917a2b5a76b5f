#pragma once
// Logging categories of the host and the pages.
//
// Info lines are the program's progress lines and go to stdout; warnings and
// errors go to stderr. Debug lines are diagnostics that are off unless a rule
// in QT_LOGGING_RULES enables them; they go to stdout too.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHost)    // start-up and configuration
Q_DECLARE_LOGGING_CATEGORY(lcBoards)  // motion board manager
Q_DECLARE_LOGGING_CATEGORY(lcBus)     // every command and event (debug, off by default)
Q_DECLARE_LOGGING_CATEGORY(lcInput)   // key names as typed (debug, off by default)
Q_DECLARE_LOGGING_CATEGORY(lcToggle)  // drawing-mode toggle
Q_DECLARE_LOGGING_CATEGORY(lcOverlay) // overlay page console
Q_DECLARE_LOGGING_CATEGORY(lcConsole) // settings page console
Q_DECLARE_LOGGING_CATEGORY(lcTray)    // tray icons and the texts of their menus (debug, off by default)

namespace tovik {

// Routes Qt messages as described above, one line each, flushed at once so
// that a reader of a pipe sees every line when it happens.
void installMessageHandler();

} // namespace tovik
