"""Terminal password prompts on the test desktop: keys typed into an xterm
whose foreground job reads a password (read -s, getpass, stty -echo) never
show on the boards, nor in tmux's pane inside it; the same terminal at an
ordinary prompt or in an editor-like raw mode shows them as usual."""

from __future__ import annotations

import os
import shutil
import subprocess

import pytest

from boards import start_presenting, write_settings
from test_excluded_apps import PLAIN_TOOLTIP, PROMPT_TOOLTIP
from test_overlay import shows_bubble, shows_nothing
from test_privacy_guard import PRIVACY_DEBUG, first_board, stays_clear
from desktop import wait_until
from terminals import SCRIPT, Terminal, modes_of, password_mode
from tovikapp import bound
from tray import tray_host_running, wait_for_tray_icon

PROMPT_ON, PROMPT_OFF = "Terminal password prompt", "Terminal prompt left"
TYPED = "hunter2"

pytestmark = pytest.mark.skipif(not shutil.which("xterm"), reason="xterm is not installed")


@pytest.fixture
def terminal(desktop):
    made: list[Terminal] = []

    def make(stages: list[str], tmux: str | None = None, emulator: str = "xterm") -> Terminal:
        made.append(Terminal(desktop, stages, tmux, emulator))
        return made[-1]

    yield make
    for t in made:
        t.close()
    desktop.refocus()


def types_unseen(desktop, screen, region, keys: str, where: str) -> None:
    """Once the last bubble has gone, types `keys`: no bubble comes."""
    screen.wait_for(region, shows_nothing, bound(3.0), "the last bubble to fade")
    desktop.xdotool("type", "--delay", "60", keys)
    assert stays_clear(screen, region, bound(1.0)), f"a bubble for keys typed into {where}"


def type_secret(desktop, screen, region, terminal, stage: str) -> None:
    """Types a password and Enter into the stage: no bubble, all keys arrive."""
    terminal.reach(stage)
    types_unseen(desktop, screen, region, TYPED, stage)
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
    # Another tmux server of the user, detached, at a password prompt: not
    # the focused terminal's, so it holds nothing back.
    other = f"other-{os.getpid()}"
    tmux_env = desktop.env({"TMUX_TMPDIR": str(desktop.workdir)})
    subprocess.run(["tmux", "-L", other, "-f", "/dev/null", "new-session", "-d",
                    "read -s x; sleep 600"], env=tmux_env, check=True, timeout=10)
    try:
        term = terminal(["plain", "read-s", "plain"], tmux=f"tovik-{os.getpid()}")
        term.reach("plain")
        shows_key(desktop, screen, region)
        desktop.xdotool("key", "Return")
        assert term.typed("plain") == 1
    finally:
        subprocess.run(["tmux", "-L", other, "kill-server"], env=tmux_env, timeout=10)

    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_ON, bound(5.0))
    term.reach("plain")
    shows_key(desktop, screen, region)


@pytest.mark.skipif(not shutil.which("tmux"), reason="tmux is not installed")
def test_a_prompt_in_tmux_started_in_an_open_terminal(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["plain", "tmux-read-s"], tmux=f"later-{os.getpid()}")
    # The terminal was looked into at this key, before tmux ran in it.
    term.reach("plain")
    shows_key(desktop, screen, region)
    desktop.xdotool("key", "Return")
    assert term.typed("plain") == 1
    # Its first key already goes to the pane's prompt.
    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_ON, bound(5.0))


@pytest.mark.parametrize("emulator", ["alacritty", "kitty", "gnome-terminal", "konsole"])
def test_other_terminal_emulators(desktop, start_tovik, screen, terminal, emulator):
    if not shutil.which(emulator):
        pytest.skip(f"{emulator} is not installed")
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["read-s", "plain"], emulator=emulator)
    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_ON, bound(5.0))
    term.reach("plain")
    shows_key(desktop, screen, region)


def test_the_focus_moving_between_terminals_is_followed(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    asking = terminal(["read-s"])
    asking.reach("read-s")
    plain = terminal(["plain"])
    plain.reach("plain")
    for _ in range(2):
        plain.focus()
        shows_key(desktop, screen, region, "BackSpace")
        asking.focus()
        types_unseen(desktop, screen, region, "abc", "the prompt's terminal")
    # The window manager's own focus changes are followed too: the desktop's
    # window in between.
    desktop.refocus()
    shows_key(desktop, screen, region, "BackSpace")
    asking.focus()
    types_unseen(desktop, screen, region, "de", "the prompt's terminal")
    desktop.xdotool("key", "Return")
    assert asking.typed("read-s") == 8  # abc twice and de


@pytest.mark.skipif(not shutil.which("gnome-terminal"), reason="gnome-terminal is not installed")
def test_a_prompt_in_another_window_of_the_same_terminal_server(desktop, start_tovik, screen, terminal):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    term = terminal(["plain"], emulator="gnome-terminal")
    term.reach("plain")
    shows_key(desktop, screen, region)  # the window is looked into here
    # "--tab" from outside opens a second window, of the same
    # gnome-terminal-server process, at a password prompt.
    tab = term.status.with_suffix(".tab")
    tab.write_text("")
    subprocess.Popen(["gnome-terminal", "--tab", "--", str(SCRIPT), str(tab), "read-s"],
                     env=desktop.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "ready read-s" in tab.read_text(), 15, "the new tab's prompt")
    tty = tab.read_text().split()[1]
    wait_until(lambda: password_mode(modes_of(tty)), 15, "the new tab's modes")
    # It has the keyboard now.
    types_unseen(desktop, screen, region, TYPED, "the new tab")
    app.wait_for_line(PROMPT_ON, bound(5.0))
    desktop.xdotool("key", "Return")
    wait_until(lambda: f"done read-s {len(TYPED)}" in tab.read_text(), 15, "the new tab's line")


def test_the_tray_says_a_password_prompt_holds_the_echo(desktop, start_tovik, screen, terminal,
                                                        profile):
    write_settings(profile, {"language": "en-US"})
    assert tray_host_running(desktop)
    app = start_presenting(start_tovik, desktop,
                           {"QT_LOGGING_RULES": "tovik.bus.debug=true;tovik.privacy.debug=true"})
    wait_for_tray_icon(desktop)
    region = first_board(desktop)
    term = terminal(["read-s", "plain"])
    mark = app.mark()
    type_secret(desktop, screen, region, term, "read-s")
    app.wait_for_line(PROMPT_TOOLTIP, bound(5.0), since=mark, exact=False)
    # Back at an ordinary prompt the tooltip is the plain one again.
    term.reach("plain")
    mark = app.mark()
    shows_key(desktop, screen, region)
    app.wait_for_line(PLAIN_TOOLTIP, bound(5.0), since=mark, exact=False)
