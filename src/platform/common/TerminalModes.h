#pragma once
// What a pseudo-terminal's modes and the kernel's descriptions of it say,
// read without touching the system: the inspection itself is Linux's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// The echo off with canonical (line by line) input on is a password prompt;
// with canonical input off it is an editor or a shell's line editor, which
// draws the keys itself.
bool isPasswordMode(unsigned long localFlags);

// Raw input with the signal keys off too: a full-screen program such as an
// editor or a terminal multiplexer. A shell's line editor keeps Ctrl+C.
bool isFullScreenMode(unsigned long localFlags);

// The pseudo-terminal a /dev/ptmx descriptor is the primary of: the
// "tty-index" line of its /proc/PID/fdinfo text. Empty for any other file.
std::optional<int> ptyIndexOf(std::string_view fdinfo);

// What /proc/PID/stat says of a process's terminal: the terminal's device
// number (0: none), the process group in its foreground (-1: none), and the
// process's own group (in the foreground when the two are the same).
struct StatTerminal {
    unsigned long device = 0;
    long foregroundGroup = -1;
    long group = -1;
};
std::optional<StatTerminal> statTerminal(std::string_view stat);

// N of /dev/pts/N for a terminal device number; empty for any other terminal.
std::optional<int> ptsIndexOf(unsigned long device);

// The socket a tmux client started with these arguments (its own name
// first) talks to its server over: -S's path, or -L's name (else "default")
// in "tmux-UID" under TMUX_TMPDIR (else /tmp).
std::string tmuxSocketPath(const std::vector<std::string>& arguments, std::string_view tmpdir,
                           unsigned uid);

// The inodes of the sockets bound to `path` in a /proc/net/unix table: the
// listening socket and the connections accepted on it.
std::vector<unsigned long> unixSocketInodes(std::string_view table, std::string_view path);

} // namespace tovik
