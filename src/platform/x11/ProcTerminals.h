#pragma once
// The pseudo-terminals a process holds the primary side of, as /proc tells:
// a terminal emulator's tabs, a tmux server's panes.

#include "platform/common/TerminalModes.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tovik {

struct HeldTerminals {
    enum class Status {
        Held,      // `indices` lists them (possibly none)
        Closed,    // another user's or root's process, or a kernel that does not
                   // tell: not ours to look into
        Failed,    // the look began and broke off
    };
    Status status = Status::Held;
    std::vector<int> indices; // N of /dev/pts/N
};

HeldTerminals heldTerminals(pid_t pid);

// The number of open descriptors of `pid` (the size /proc reports for its
// fd folder; 0 where the kernel does not report it): cheap to ask per key,
// it moves when a tab opens or closes.
long descriptorCount(pid_t pid);

// The children of every thread of `pid`.
std::vector<pid_t> childrenOf(pid_t pid);

// The terminal `pid` runs on and the group in that terminal's foreground.
std::optional<StatTerminal> terminalOf(pid_t pid);

// The short name of a process ("tmux: client"), empty if gone.
std::string processName(pid_t pid);

// The tmux server a tmux client talks to: the server process of the
// client's user that holds a socket bound to the client's socket path.
std::optional<pid_t> tmuxServerOf(pid_t client);

} // namespace tovik
