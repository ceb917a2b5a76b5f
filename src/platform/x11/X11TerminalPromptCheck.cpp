#include "platform/x11/X11TerminalPromptCheck.h"

#include "platform/x11/X11FocusedWindow.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tovik {
namespace {

constexpr std::string_view kTmuxClient = "tmux: client";

// Read only, never as the controlling terminal, never waiting: only the
// modes are read, nothing is ever read from or written to it.
int openSecondary(int index) {
    std::array<char, 32> path{};
    std::snprintf(path.data(), path.size(), "/dev/pts/%d", index);
    return ::open(path.data(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool isWindow(xcb_window_t window) {
    return window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT;
}

void selectEvents(xcb_connection_t* c, xcb_window_t window, uint32_t mask) {
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

// The tmux clients among the descendants of `terminal` that are in the
// foreground of their pseudo-terminal.
std::vector<pid_t> foregroundTmuxClients(pid_t terminal) {
    constexpr std::size_t kMaxProcesses = 256;
    std::vector<pid_t> clients;
    std::vector<pid_t> pending = childrenOf(terminal);
    for (std::size_t seen = 0; !pending.empty() && seen < kMaxProcesses; ++seen) {
        const pid_t pid = pending.back();
        pending.pop_back();
        const std::optional<StatTerminal> stat = terminalOf(pid);
        if (!stat || !ptsIndexOf(stat->device))
            continue;
        if (stat->group == stat->foregroundGroup && processName(pid) == kTmuxClient) {
            clients.push_back(pid);
            continue;
        }
        const std::vector<pid_t> children = childrenOf(pid);
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return clients;
}

} // namespace

X11TerminalPromptCheck::X11TerminalPromptCheck() = default;

X11TerminalPromptCheck::~X11TerminalPromptCheck() { forget(); }

void X11TerminalPromptCheck::forget() {
    for (const Terminal& terminal : m_terminals)
        ::close(terminal.fd);
    m_terminals.clear();
    m_holders.clear();
}

bool X11TerminalPromptCheck::focusMayHaveMoved() {
    bool moved = !m_asked || !isWindow(m_focus);
    // Reading what is queued costs no round trip.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x.get())) {
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
        case XCB_DESTROY_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case 0: // an error: the window watched went away
            moved = true;
            break;
        default: break;
        }
        std::free(event);
    }
    return moved;
}

void X11TerminalPromptCheck::follow(xcb_window_t focus) {
    // Only the focused window is heard: a window left behind says nothing
    // more (its moves and resizes would pile up unread).
    if (isWindow(m_focus) && m_focus != focus)
        selectEvents(m_x.get(), m_focus, XCB_EVENT_MASK_NO_EVENT);
    m_focus = focus;
    m_look = isWindow(focus) ? lookInto(focus) : Look::NotATerminal;
    if (m_look != Look::Terminals)
        forget();
    // Heard when it loses the focus, or goes.
    if (isWindow(focus))
        selectEvents(m_x.get(), focus,
                     XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_flush(m_x.get());
}

HeldTerminals::Status X11TerminalPromptCheck::openTerminals(pid_t holder, bool own) {
    const long before = descriptorCount(holder);
    const HeldTerminals held = heldTerminals(holder);
    if (held.status != HeldTerminals::Status::Held)
        return held.status;
    for (const int index : held.indices) {
        const int fd = openSecondary(index);
        termios modes{};
        if (fd < 0 || ::tcgetattr(fd, &modes) != 0) {
            if (fd >= 0)
                ::close(fd);
            return HeldTerminals::Status::Failed;
        }
        m_terminals.push_back({fd, own, modes.c_lflag});
    }
    m_holders.push_back({holder, before});
    return held.status;
}

X11TerminalPromptCheck::Look X11TerminalPromptCheck::lookInto(xcb_window_t focus) {
    forget();
    const std::optional<qint64> process = windowProcess(m_x.get(), focus);
    if (!process || *process <= 0)
        return Look::NotATerminal;
    const pid_t pid = pid_t(*process);
    switch (openTerminals(pid, true)) {
    case HeldTerminals::Status::Closed: return Look::NotATerminal;
    case HeldTerminals::Status::Failed: return Look::Failed;
    case HeldTerminals::Status::Held: break;
    }
    if (m_terminals.empty())
        return Look::NotATerminal;

    // A tmux client in the foreground of a tab: the panes of that client's
    // server are that tab's terminals. It may lie a few processes down (a
    // script's child, with no group of its own).
    std::vector<pid_t> servers;
    for (const pid_t client : foregroundTmuxClients(pid)) {
        // A server not found is another user's (`sudo tmux`): not ours to
        // look into, as a window of theirs would not be.
        const std::optional<pid_t> server = tmuxServerOf(client);
        if (!server || std::find(servers.begin(), servers.end(), *server) != servers.end())
            continue;
        servers.push_back(*server);
        // A server that is gone meanwhile has nothing to look into.
        if (openTerminals(*server, false) == HeldTerminals::Status::Failed)
            return Look::Failed;
    }
    return Look::Terminals;
}

bool X11TerminalPromptCheck::stale() const {
    return std::any_of(m_holders.begin(), m_holders.end(), [](const Holder& holder) {
        return descriptorCount(holder.pid) != holder.descriptors;
    });
}

TerminalPromptCheck::Answer X11TerminalPromptCheck::check() {
    if (!m_x.isOk())
        return Answer::Clear; // the hook has lost the display as well
    if (focusMayHaveMoved()) {
        XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_x.get(), xcb_get_input_focus(m_x.get()), nullptr));
        if (!focus)
            return Answer::Unknown;
        m_asked = true;
        if (focus->focus != m_focus || m_look == Look::Failed)
            follow(focus->focus);
    } else if (m_look == Look::Failed || (m_look == Look::Terminals && stale())) {
        follow(m_focus);
    }
    if (m_look == Look::NotATerminal)
        return Answer::Clear;
    if (m_look == Look::Failed)
        return Answer::Unknown;
    const Modes modes = readModes();
    // A full-screen program started in a tab since the last look, tmux
    // perhaps: the panes it brings may be where this key goes.
    if (modes == Modes::FullScreenStarted) {
        follow(m_focus);
        if (m_look != Look::Terminals)
            return m_look == Look::Failed ? Answer::Unknown : Answer::Clear;
        return answerOf(readModes());
    }
    return answerOf(modes);
}

X11TerminalPromptCheck::Modes X11TerminalPromptCheck::readModes() {
    Modes seen = Modes::Ordinary;
    termios modes{};
    for (Terminal& terminal : m_terminals) {
        if (::tcgetattr(terminal.fd, &modes) != 0) {
            m_look = Look::Failed; // a tab closed under us: look again at the next key
            return Modes::Unreadable;
        }
        if (isPasswordMode(modes.c_lflag))
            seen = Modes::Password;
        if (terminal.own && modes.c_lflag != terminal.modes) {
            terminal.modes = modes.c_lflag;
            if (isFullScreenMode(modes.c_lflag))
                return Modes::FullScreenStarted;
        }
    }
    return seen;
}

TerminalPromptCheck::Answer X11TerminalPromptCheck::answerOf(Modes modes) {
    switch (modes) {
    case Modes::Password: return Answer::Prompt;
    case Modes::Unreadable:
    case Modes::FullScreenStarted: return Answer::Unknown; // not after a fresh look
    case Modes::Ordinary: break;
    }
    return Answer::Clear;
}

} // namespace tovik
