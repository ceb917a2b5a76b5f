"""Tovik's command line: --help and --version, options it does not know, and
the commands a later start hands to the running copy (--toggle-drawing,
--settings, --quit, --toggle-zoom, --break-timer), which no other user can send and which never start a
copy of their own, but for --settings with no copy running (the launcher's
"Settings" action)."""

from __future__ import annotations

import os
import re
import shutil
import stat
import subprocess
import tempfile
from pathlib import Path

import pytest

from boards import (close_console, console, move_to, start_presenting, tovik_window_count,
                    wait_ready, wait_started)
from console import console_shown, put_console_away
from desktop import wait_until
from screen import is_white, not_desktop
from test_break_timer import wait_dimmed
from tovikapp import REPO, STARTUP_TIMEOUT, bound, tovik_binary
from tray import tray_icons, wait_for_tray_icon

IDENTIFIER = "com.zelkat.tovik"
COMMANDS = ["--toggle-drawing", "--settings", "--quit", "--toggle-zoom", "--break-timer"]
# The commands that only ever ask a running copy; --settings starts one.
SEND_ONLY = ["--toggle-drawing", "--quit", "--toggle-zoom", "--break-timer"]
MONITOR_WIDTH = 1920


def run_tovik(env: dict, *options: str, user: str | None = None,
              binary: Path | None = None) -> subprocess.CompletedProcess:
    """Runs Tovik with `options` to its end; as `user` when given."""
    argv = [str(binary or tovik_binary()), *options]
    if user:
        argv = ["runuser", "-u", user, "--", "env", *(f"{k}={v}" for k, v in env.items())] + argv
    return subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=STARTUP_TIMEOUT)


def project_version() -> str:
    text = (REPO / "CMakeLists.txt").read_text()
    return re.search(r"project\(Tovik VERSION ([0-9.]+)", text).group(1)


# -- help, version, usage ------------------------------------------------------

@pytest.mark.parametrize("option", ["--help", "-h"])
def test_help_lists_the_options_and_exits_zero(profile, option):
    # No display: the help is there for a shell without one.
    done = run_tovik(profile.env({"PATH": os.environ["PATH"]}), option)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    assert done.stdout.startswith("Usage: ")
    for expected in ["-h, --help", "-v, --version", *COMMANDS]:
        assert expected in done.stdout


@pytest.mark.parametrize("option", ["--version", "-v"])
def test_version_is_the_project_version(profile, option):
    done = run_tovik(profile.env({"PATH": os.environ["PATH"]}), option)
    assert done.returncode == 0, done.stderr
    assert done.stdout == f"Tovik {project_version()}\n"
    assert done.stderr == ""


@pytest.mark.parametrize("options, problem", [
    (["--bogus"], "Unknown option 'bogus'."),
    (["--quit", "--bogus"], "Unknown option 'bogus'."),
    (["notes.txt"], "Unexpected argument 'notes.txt'."),
    (["--settings", "--quit"], "One command at a time: --settings and --quit were both given."),
], ids=["unknown", "unknown beside a command", "argument", "two commands"])
def test_usage_problems_exit_two_with_the_usage(desktop, profile, options, problem):
    done = run_tovik(profile.env(desktop.env()), *options)
    assert done.returncode == 2
    assert done.stdout == ""
    first, rest = done.stderr.split("\n", 1)
    assert first == f"tovik: {problem}"
    assert "Usage: " in rest and all(command in rest for command in COMMANDS)
    assert tovik_window_count(desktop) == 0


# -- commands without a running copy -------------------------------------------

@pytest.mark.parametrize("command", SEND_ONLY)
def test_command_without_running_copy_exits_three(desktop, profile, command):
    done = run_tovik(profile.env(desktop.env()), command)
    assert done.returncode == 3
    assert done.stdout == ""
    assert done.stderr == (f"tovik: Tovik is not running for this user; nothing to send "
                           f"{command} to.\n")
    # It never became the running copy: no window, no lock, no socket.
    assert tovik_window_count(desktop) == 0
    assert list(profile.runtime.iterdir()) == []


# -- commands to the running copy ----------------------------------------------

TOGGLE_LINES = ["切换绘图模式", "Mouse position: ({x}, {y})", "Mouse is on monitor {n}",
                "Toggling window: motion-board-{n}"]


def toolbar_region(n: int):
    # The drawing sheet's tool bar sits at the top centre of its board.
    return n * MONITOR_WIDTH + MONITOR_WIDTH // 2 - 150, 20, 300, 20


def toggle_by_command(app, desktop, profile, n: int, point) -> None:
    mark = app.mark()
    done = run_tovik(profile.env(desktop.env()), "--toggle-drawing")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    app.wait_for_line(f"Toggling window: motion-board-{n}", bound(2.0), since=mark)
    # The lines of the drawing shortcut, in its order.
    lines = [line for line in app.lines(since=mark) if line in
             {template.format(x=point[0], y=point[1], n=n) for template in TOGGLE_LINES}]
    assert lines == [template.format(x=point[0], y=point[1], n=n) for template in TOGGLE_LINES]


@pytest.mark.usefixtures("editor_focused")
@pytest.mark.parametrize("n", [0, 1])
def test_toggle_drawing_opens_and_closes_the_sheet_under_the_pointer(desktop, start_tovik,
                                                                     profile, screen, n):
    app = start_tovik()
    wait_ready(app, desktop)
    close_console(desktop)
    point = (n * MONITOR_WIDTH + 700, 600)
    move_to(desktop, *point)

    toggle_by_command(app, desktop, profile, n, point)
    screen.wait_for(toolbar_region(n), lambda s: s.count(is_white) >= 1000, bound(1.0),
                    "the tool bar")
    # Only that board draws: the other monitor keeps its desktop.
    other = screen.grab(*toolbar_region(1 - n))
    assert other.count(not_desktop) == 0

    toggle_by_command(app, desktop, profile, n, point)
    screen.wait_for(toolbar_region(n), lambda s: s.count(not_desktop) == 0, bound(1.0),
                    "the tool bar to go")
    assert app.running()


@pytest.mark.parametrize("how", ["closed", "minimised"])
def test_settings_shows_and_focuses_the_settings_window(desktop, start_tovik, profile, how):
    app = start_tovik()
    wait_ready(app, desktop)
    shown = put_console_away(desktop, how, bound(2.0))

    done = run_tovik(profile.env(desktop.env()), "--settings")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    wait_until(lambda: console_shown(desktop), bound(2.0), "the console to be shown")
    assert console(desktop).id == shown.id
    wait_until(lambda: desktop.toplevel_of(desktop.focused_window()) ==
               desktop.toplevel_of(shown.id), bound(2.0), "the console to have the focus")
    assert app.running()


def test_settings_starts_tovik_when_none_runs_and_shows_its_window(desktop, start_tovik,
                                                                   profile):
    # The launcher's "Settings" action with Tovik not running: the start
    # becomes the running copy, with its boards and its settings window shown.
    app = start_tovik(arguments=("--settings",))
    wait_ready(app, desktop)
    wait_until(lambda: console_shown(desktop), bound(2.0), "the console to be shown")
    assert app.running()
    assert tovik_window_count(desktop) == 3
    # Hidden again, a later --settings goes to this copy and starts none.
    shown = put_console_away(desktop, "closed", bound(2.0))
    done = run_tovik(profile.env(desktop.env()), "--settings")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    wait_until(lambda: console_shown(desktop), bound(2.0), "the console to be shown again")
    assert console(desktop).id == shown.id
    assert tovik_window_count(desktop) == 3


def test_toggle_zoom_and_break_timer_act_on_the_monitor_under_the_pointer(
        desktop, start_tovik, profile, screen):
    app = start_presenting(start_tovik, desktop)
    env = profile.env(desktop.env())
    move_to(desktop, MONITOR_WIDTH + 700, 600)
    mark = app.mark()
    done = run_tovik(env, "--toggle-zoom")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    app.wait_for_line("Screen to zoom taken (1920x1080", bound(2.0), since=mark, exact=False)
    assert app.lines(since=mark)[0] == "Zooming in: motion-board-1"
    assert run_tovik(env, "--toggle-zoom").returncode == 0
    app.wait_for_line("Zooming out: motion-board-1", bound(2.0), since=mark)

    move_to(desktop, 700, 600)
    mark = app.mark()
    done = run_tovik(env, "--break-timer")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    app.wait_for_line("Break timer on motion-board-0", bound(2.0), since=mark)
    wait_dimmed(screen, 0, "the timer's dimmed monitor")


def test_quit_ends_the_running_copy_as_the_tray_quit_does(desktop, start_tovik, profile):
    app = start_tovik({"QT_LOGGING_RULES": "tovik.bus.debug=true"})
    wait_ready(app, desktop)
    wait_for_tray_icon(desktop)
    mark = app.mark()

    done = run_tovik(profile.env(desktop.env()), "--quit")
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    assert app.wait_exit(STARTUP_TIMEOUT) == 0
    # The tray's quit: the one process_exit command with code 0.
    commands = [line for line in app.lines(since=mark) if line.startswith("command ")]
    assert commands == ['command process_exit {"code":0}', "command process_exit -> null"]
    assert app.lines("stderr") == []
    assert console(desktop) is None
    assert tray_icons(desktop) == []
    # Everything is given back: the next plain start is the running copy.
    after = start_tovik(name="after")
    wait_started(after, desktop)
    assert after.running()


def test_plain_later_start_still_hands_over_silently(desktop, start_tovik):
    first = start_tovik()
    wait_started(first, desktop)
    mark = first.mark()
    second = start_tovik(name="second")
    assert second.wait_exit(bound(2.0)) == 0
    assert second.lines(None) == []
    assert first.running()
    # Answering a sender that has hung up says nothing.
    wait_until(lambda: tovik_window_count(desktop) == 3, bound(2.0), "the same three windows")
    assert first.lines("stderr", since=mark) == []


# -- another user --------------------------------------------------------------

@pytest.fixture
def shared_binary():
    """The binary where another user may run it (the build tree may be private)."""
    folder = Path(tempfile.mkdtemp(prefix="tovik-bin-"))
    os.chmod(folder, 0o755)
    binary = folder / "tovik"
    shutil.copy2(tovik_binary(), binary)
    os.chmod(binary, 0o755)
    yield binary
    shutil.rmtree(folder, ignore_errors=True)


@pytest.mark.skipif(os.getuid() != 0, reason="needs root to act as another user")
def test_another_user_cannot_send_commands(desktop, start_tovik, profile, shared_binary):
    app = start_tovik()
    wait_ready(app, desktop)
    runtime = profile.runtime
    sock = runtime / f"{IDENTIFIER}.sock"
    # Only the owner may enter the folder or use the socket.
    assert stat.S_IMODE(runtime.stat().st_mode) == 0o700
    assert runtime.stat().st_uid == os.getuid()
    assert stat.S_ISSOCK(sock.stat().st_mode)
    assert stat.S_IMODE(sock.stat().st_mode) & 0o077 == 0
    # Let the other user reach the runtime folder's door, so that only its
    # own mode and the socket's stand in the way.
    os.chmod(profile.root, 0o755)

    env = profile.env(desktop.env())
    for command in SEND_ONLY:
        done = run_tovik(env, command, user="nobody", binary=shared_binary)
        assert done.returncode == 3, (command, done.stderr)
        assert "not running for this user" in done.stderr
    # Straight at the socket, without Tovik's own lookup: refused by the system.
    probe = ("import socket, sys\n"
             "s = socket.socket(socket.AF_UNIX)\n"
             "try:\n    s.connect(sys.argv[1])\nexcept PermissionError:\n    sys.exit(13)\n")
    direct = subprocess.run(["runuser", "-u", "nobody", "--", "/usr/bin/python3", "-c", probe,
                             str(sock)], capture_output=True, text=True, timeout=30)
    assert direct.returncode == 13, (direct.returncode, direct.stderr)

    # The running copy took none of it, and still takes its own user's commands.
    assert app.running()
    assert not any(line.startswith("Toggling window") for line in app.lines())
    mark = app.mark()
    done = run_tovik(env, "--toggle-drawing")
    assert done.returncode == 0, done.stderr
    app.wait_for_line("切换绘图模式", bound(2.0), since=mark)
