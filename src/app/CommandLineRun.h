#pragma once
// A start with options of Tovik's own: prints the help or the version, or
// hands a command to the running copy, and ends. Such a start needs no
// display and never becomes the running copy, but for "--settings" when no
// copy runs: that start becomes the copy and shows its window, as the
// launcher's "Settings" action expects.

#include "core/CommandLine.h"

#include <optional>

namespace tovik {

// Exit statuses of a command-line run besides 0, as the README lists them.
inline constexpr int kExitNotTaken = 1;    // the running copy did not take the command
inline constexpr int kExitUsage = 2;       // options that make no sense
inline constexpr int kExitNotRunning = 3;  // no running copy to send the command to

// Runs `line` (any action but Run) and answers the exit status; nothing when
// this start is to go on as the running copy ("--settings" with none running).
std::optional<int> runCommandLine(int argc, char** argv, const CommandLine& line);

// Whether a start with these options goes on to become the running copy.
bool startsTheCopy(const CommandLine& line);

// The usage problem and the help on stderr; answers kExitUsage.
int reportUsage(const CommandLine& line);

} // namespace tovik
