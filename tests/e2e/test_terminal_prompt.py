"""Terminal password prompts on the test desktop: keys typed into an xterm
whose foreground job reads a password (read -s, getpass, stty -echo) never
show on the boards, nor in tmux's pane inside it; the same terminal at an
ordinary prompt or in an editor-like raw mode shows them as usual."""

from __future__ import annotations

import os
import shutil
import subprocess
import termios
from pathlib import Path

import pytest

from boards import start_presenting
from desktop import wait_until
from test_overlay import shows_bubble, shows_nothing
from test_privacy_guard import PRIVACY_DEBUG, first_board, stays_clear
from tovikapp import bound

SCRIPT = Path(__file__).with_name("terminalprompts.sh")
PROMPT_ON, PROMPT_OFF = "Terminal password prompt", "Terminal prompt left"
TYPED = "hunter2"

pytestmark = pytest.mark.skipif(not shutil.which("xterm"), reason="xterm is not installed")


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


class Terminal:
    """An xterm running terminalprompts.sh (inside tmux when asked), focused."""

    def __init__(self, desktop, stages: list[str], tmux: str | None = None):
        self.desktop = desktop
        self.status = desktop.workdir / f"terminal-{os.getpid()}-{id(self)}.status"
        self.status.write_text("")
        self.tmux = tmux
        shell = [str(SCRIPT), str(self.status), *stages]
        if tmux:
            shell = ["tmux", "-L", tmux, "-f", "/dev/null", "new-session", *shell]
        env = desktop.env({"TMUX_TMPDIR": str(desktop.workdir)})
        env.pop("TMUX", None)
        self.process = subprocess.Popen(
            ["xterm", "-geometry", "80x10+60+60", "-e", *shell], env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.window = int(desktop.xdotool(
            "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)).split()[0])
        wait_until(lambda: self.said("tty "), 15, "the terminal's shell")
        self.tty = next(line for line in self.lines() if line.startswith("tty ")).split()[1]
        self.focus()

    def lines(self) -> list[str]:
        return self.status.read_text().splitlines()

    def said(self, prefix: str) -> bool:
        return any(line.startswith(prefix) for line in self.lines())

    def focus(self) -> None:
        def focused():
            return self.desktop.focused_window() == self.window
        self.desktop.xdotool("windowactivate", str(self.window))
        wait_until(focused, 10, "the terminal to have the focus")

    def modes(self) -> int:
        fd = os.open(self.tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            return termios.tcgetattr(fd)[3]
        finally:
            os.close(fd)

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


@pytest.fixture
def terminal(desktop):
    made: list[Terminal] = []

    def make(stages: list[str], tmux: str | None = None) -> Terminal:
        made.append(Terminal(desktop, stages, tmux))
        return made[-1]

    yield make
    for t in made:
        t.close()
    desktop.refocus()


def type_secret(desktop, screen, region, terminal, stage: str) -> None:
    """Types a password and Enter into the stage: no bubble, all keys arrive."""
    terminal.reach(stage)
    screen.wait_for(region, shows_nothing, bound(3.0), "the last bubble to fade")
    desktop.xdotool("type", "--delay", "60", TYPED)
    assert stays_clear(screen, region, bound(1.0)), f"a bubble for keys typed into {stage}"
    desktop.xdotool("key", "Return")
    assert terminal.typed(stage) == len(TYPED), f"the keys did not reach {stage}"


def shows_key(desktop, screen, region, key: str = "a") -> None:
    desktop.xdotool("keydown", key)
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble of a key")
    finally:
        desktop.xdotool("keyup", key)


def test_password_prompts_in_a_terminal_show_no_bubble(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["read-s", "plain", "getpass", "stty", "raw"])

    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_ON, bound(5.0))

    # An ordinary prompt of the same terminal: echoed, and the guard ends.
    term.reach("plain")
    mark = app.mark()
    shows_key(desktop, screen, region)
    app.wait_for_line(PROMPT_OFF, bound(5.0), since=mark)
    desktop.xdotool("key", "Return")
    assert term.typed("plain") == 1

    type_secret(desktop, screen, region, term, "getpass")
    type_secret(desktop, screen, region, term, "stty")

    # An editor's raw mode has the echo off too, but it is no prompt.
    term.reach("raw")
    shows_key(desktop, screen, region)
    assert term.typed("raw") == 1
    # Nothing typed reaches a log.
    assert not any(line.startswith("Key Pressed") for line in app.lines(None))
    assert TYPED not in "\n".join(app.lines(None))


def test_a_shown_key_goes_when_a_terminal_prompt_begins(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["read-s"])
    term.reach("read-s")
    desktop.xdotool("keydown", "shift")
    try:
        # Shift's own press is checked as well: the prompt is up already.
        assert stays_clear(screen, region, bound(0.5)), "a bubble for Shift at the prompt"
        app.wait_for_line(PROMPT_ON, bound(5.0))
    finally:
        desktop.xdotool("keyup", "shift")

    # Held on another window first, then the prompt's terminal gets the focus
    # and a key is typed: the held key's bubble goes at once.
    desktop.refocus()
    mark = app.mark()
    desktop.xdotool("keydown", "shift")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble of Shift elsewhere")
        app.wait_for_line(PROMPT_OFF, bound(5.0), since=mark)
        term.focus()
        desktop.xdotool("key", "x")
        app.wait_for_line(PROMPT_ON, bound(5.0), since=mark)
        screen.wait_for(region, shows_nothing, bound(1.5),
                        "the bubble to go when the prompt's key came")
    finally:
        desktop.xdotool("keyup", "shift")


@pytest.mark.skipif(not shutil.which("tmux"), reason="tmux is not installed")
def test_a_prompt_in_a_tmux_pane_shows_no_bubble(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["plain", "read-s", "plain"], tmux=f"tovik-{os.getpid()}")
    term.reach("plain")
    shows_key(desktop, screen, region)
    desktop.xdotool("key", "Return")
    assert term.typed("plain") == 1

    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_ON, bound(5.0))
    term.reach("plain")
    shows_key(desktop, screen, region)
