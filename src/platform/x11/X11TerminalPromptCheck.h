#pragma once
// Password prompts in the terminal that has the X input focus.
//
// When the focus moves, the focused window's process (_NET_WM_PID) is
// looked into once: the pseudo-terminals it holds the primary side of
// (/proc/PID/fdinfo's tty-index) are opened on their secondary side, read
// only, never as a controlling terminal. If one of its shells has a tmux
// client in the foreground, the panes of that client's server (the tmux
// server holding the client's socket) are opened too. Per key press only the modes of the open terminals are read: any tab
// or pane in password mode makes the key private.
//
// The focus is not asked per key (a round trip to the X server costs more
// than everything else together): a connection of its own hears the focused
// window lose the focus (wherever it goes, that window hears FocusOut) or
// go away, and only then asks; it asks per key while no window has it. A tab or a pane opened or
// closed (the holder's count of descriptors moves) or a terminal whose own
// modes changed (tmux or an editor started) makes the key look again.

#include "platform/TerminalPrompt.h"
#include "platform/x11/ProcTerminals.h"
#include "platform/x11/XcbHandles.h"

#include <sys/types.h>

#include <vector>

namespace tovik {

class X11TerminalPromptCheck : public TerminalPromptCheck {
public:
    X11TerminalPromptCheck();
    ~X11TerminalPromptCheck() override;

    Answer check() override;

private:
    enum class Look { NotATerminal, Terminals, Failed };
    // A process whose descriptors were counted: one more or less is a tab
    // or a pane opened or closed.
    struct Holder {
        pid_t pid;
        long descriptors;
    };
    struct Terminal {
        int fd;
        bool own;               // the focused terminal's, not a tmux pane
        unsigned long modes = 0; // its local modes when looked into
    };

    // What the open terminals' modes say now.
    enum class Modes { Ordinary, Password, FullScreenStarted, Unreadable };

    Modes readModes();
    static Answer answerOf(Modes modes);
    bool focusMayHaveMoved();
    void follow(xcb_window_t focus);
    Look lookInto(xcb_window_t focus);
    bool stale() const;
    void forget();
    HeldTerminals::Status openTerminals(pid_t holder, bool own);

    XcbConnection m_x;
    bool m_asked = false;          // the focus was asked at least once
    xcb_window_t m_focus = XCB_NONE;
    Look m_look = Look::NotATerminal;
    std::vector<Terminal> m_terminals; // open secondaries
    std::vector<Holder> m_holders;
};

} // namespace tovik
