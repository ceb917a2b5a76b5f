#pragma once
// Whether the focused window is a terminal that asks for a password: its
// foreground job turned the echo off and still reads whole lines (getpass,
// `read -s`, sudo, ssh). A full-screen program or a shell's line editor
// turns the echo off as well, but reads key by key: that is not a prompt.

#include <memory>

namespace tovik {

class TerminalPromptCheck {
public:
    enum class Answer {
        Clear,   // not a terminal, not a prompt, or a window nobody may inspect
        Prompt,  // a password prompt: the key is private
        Unknown, // the inspection failed half-way: the key is held back
    };

    virtual ~TerminalPromptCheck() = default;

    // Asked once per key press, on the listener thread, before the key is
    // queued; cheap while the focus stays where it was.
    virtual Answer check() = 0;
};

// For desktops whose terminals cannot be inspected.
class NoTerminalPromptCheck : public TerminalPromptCheck {
public:
    Answer check() override { return Answer::Clear; }
};

namespace native {

// Call on the main thread; the check itself then runs on one other thread.
std::unique_ptr<TerminalPromptCheck> createTerminalPromptCheck();

} // namespace native
} // namespace tovik
