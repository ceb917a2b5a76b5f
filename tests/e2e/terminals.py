"""Terminal emulators running tests/e2e/terminalprompts.sh on a test desktop,
for the terminal prompt tests and bench/prompt_check_cost.py."""

from __future__ import annotations

import os
import subprocess
import termios
from pathlib import Path

from desktop import wait_until

SCRIPT = Path(__file__).with_name("terminalprompts.sh")

# How to start each with a command, and the class of its windows when they
# belong to a server of its own rather than to the process started.
EMULATORS = {
    "xterm": (["xterm", "-geometry", "80x10+60+60", "-e"], None),
    "alacritty": (["alacritty", "-e"], None),
    "kitty": (["kitty"], None),
    "gnome-terminal": (["gnome-terminal", "--wait", "--"], "gnome-terminal"),
    "konsole": (["konsole", "--nofork", "-e"], None),
}


def password_mode(flags: int) -> bool:
    return not flags & termios.ECHO and bool(flags & termios.ICANON)


# What each stage's terminal modes look like once it reads.
READY = {
    "read-s": password_mode,
    "getpass": password_mode,
    "stty": password_mode,
    "plain": lambda flags: bool(flags & termios.ECHO and flags & termios.ICANON),
    "raw": lambda flags: not flags & (termios.ECHO | termios.ICANON),
}


def modes_of(tty: str) -> int:
    """The local modes of a terminal, read without becoming its controller."""
    fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return termios.tcgetattr(fd)[3]
    finally:
        os.close(fd)


class Terminal:
    """A terminal emulator (xterm unless told) running terminalprompts.sh,
    inside tmux when asked, focused."""

    def __init__(self, desktop, stages: list[str], tmux: str | None = None,
                 emulator: str = "xterm"):
        """`tmux` names the tmux server: the script runs in its pane from the
        start, or from a "tmux-..." stage on."""
        self.desktop = desktop
        self.status = desktop.workdir / f"terminal-{os.getpid()}-{id(self)}.status"
        self.status.write_text("")
        self.tmux = tmux
        self.emulator = emulator
        shell = [str(SCRIPT), str(self.status), *stages]
        if tmux and not any(stage.startswith("tmux") for stage in stages):
            shell = ["tmux", "-L", tmux, "-f", "/dev/null", "new-session", *shell]
        # The "tmux" stage starts its tmux under the same name.
        env = desktop.env({"TMUX_TMPDIR": str(desktop.workdir), "TOVIK_TEST_TMUX": tmux or ""})
        env.pop("TMUX", None)
        command, window_class = EMULATORS[emulator]
        self.process = subprocess.Popen(
            [*command, *shell], env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        found = ["--class", window_class] if window_class else ["--pid", str(self.process.pid)]
        self.window = int(desktop.xdotool("search", "--sync", "--onlyvisible", *found).split()[0])
        # Clear of the key echo's place, whatever size the emulator chose.
        desktop.xdotool("windowsize", str(self.window), "640", "240",
                        "windowmove", str(self.window), "60", "60")
        wait_until(lambda: self.said("tty "), 15, "the terminal's shell")
        self.focus()

    def lines(self) -> list[str]:
        return self.status.read_text().splitlines()

    def said(self, prefix: str) -> bool:
        return any(line.startswith(prefix) for line in self.lines())

    def focus(self) -> None:
        def focused():
            # GTK gives the X focus to a child of its window: the window
            # manager's active window names the top level.
            return self.window in (self.desktop.focused_window(), int(
                self.desktop.xdotool("getactivewindow").split()[0]))
        self.desktop.xdotool("windowactivate", str(self.window))
        wait_until(focused, 10, "the terminal to have the focus")

    @property
    def tty(self) -> str:
        """The terminal the script reads from now: a tmux stage's pane once it began."""
        return [line for line in self.lines() if line.startswith("tty ")][-1].split()[1]

    def modes(self) -> int:
        return modes_of(self.tty)

    def reach(self, stage: str) -> None:
        """Waits until the stage reads from the terminal."""
        wait_until(lambda: self.said(f"ready {stage}"), 15, f"the {stage} stage")
        wait_until(lambda: READY[stage](self.modes()), 15, f"the {stage} stage's modes")

    def typed(self, stage: str) -> int:
        wait_until(lambda: self.said(f"done {stage} "), 15, f"the end of the {stage} stage")
        return int(next(l for l in self.lines() if l.startswith(f"done {stage} ")).split()[2])

    def close(self) -> None:
        if self.tmux:
            subprocess.run(["tmux", "-L", self.tmux, "kill-server"], env=self.desktop.env(
                {"TMUX_TMPDIR": str(self.desktop.workdir)}), timeout=10,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process.kill()
        self.process.wait(5)
        # A terminal that hands its windows to a server of its own
        # (gnome-terminal) leaves the window behind the launcher.
        if EMULATORS[self.emulator][1]:
            subprocess.run(["xdotool", "windowkill", str(self.window)], env=self.desktop.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
