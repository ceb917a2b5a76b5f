#pragma once
// Logging categories of the host and the pages.
//
// Info lines are the program's progress lines and go to stdout; warnings and
// errors go to stderr. Debug lines are diagnostics that are off unless a rule
// in QT_LOGGING_RULES enables them; they go to stdout too.
//
// Key names as typed are the one exception: tovik.keys answers no logging
// rule, wildcard or not. Only TOVIK_LOG_KEYS=1 in the environment turns it on
// (a rule left in a user-wide qtlogging.ini must never make a keylogger).

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringView>

Q_DECLARE_LOGGING_CATEGORY(lcHost)    // start-up and configuration
Q_DECLARE_LOGGING_CATEGORY(lcBoards)  // motion board manager; idle refresh passes at debug
Q_DECLARE_LOGGING_CATEGORY(lcBus)     // every command and event, typed keys redacted (debug, off by default)
Q_DECLARE_LOGGING_CATEGORY(lcInput)   // the desktop input hook
Q_DECLARE_LOGGING_CATEGORY(lcKeys)    // key names as typed (only with TOVIK_LOG_KEYS=1)
Q_DECLARE_LOGGING_CATEGORY(lcToggle)  // drawing-mode toggle
Q_DECLARE_LOGGING_CATEGORY(lcOverlay) // overlay page console
Q_DECLARE_LOGGING_CATEGORY(lcConsole) // settings page console
Q_DECLARE_LOGGING_CATEGORY(lcTray)    // tray icons and the texts of their menus (debug, off by default)
Q_DECLARE_LOGGING_CATEGORY(lcPrivacy) // what hides the echo: password fields, a locked screen, the pause

namespace tovik {

// Routes Qt messages as described above, one line each, flushed at once so
// that a reader of a pipe sees every line when it happens. A stream whose
// reader has gone is given up; the process goes on.
void installMessageHandler();

// Whether the value of TOVIK_LOG_KEYS asks for key names in the logs.
bool keyNamesRequested(const QByteArray& switchValue);

// Keeps tovik.keys off, whatever the rules say, unless `keyNamesOn`; so are
// Qt's categories that log the key events of our own windows.
void installKeyNameGate(bool keyNamesOn);

// What the gate was installed with: false until then.
bool keyNamesLogged();

class Status;

// For a failure nothing more can be done about: logs it as one warning of
// `category`, "<doing> failed: <error>"; nothing when `status` is ok.
void warnIfFailed(const Status& status, const QLoggingCategory& (*category)(), QStringView doing);

} // namespace tovik
