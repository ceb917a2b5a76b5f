"""Tovik's control on the user's session bus (com.zelkat.Tovik): the drawing
sheet, the settings window, the quit, the echo's pause and the spotlight as
other programs of the session reach them, the properties that say what is
open and paused, the answers to ill-formed calls, and what happens without a
session bus or with the name taken."""

from __future__ import annotations

import os
import subprocess
import threading
import xml.etree.ElementTree as ElementTree
from contextlib import contextmanager
from pathlib import Path

import pytest

from boards import move_to, start_presenting
from console import console_shown, put_console_away
from desktop import wait_until
from screen import is_white, not_desktop
from test_break_timer import wait_dimmed
from test_command_line import toolbar_region
from test_overlay import shows_bubble
from test_pointer_highlight import is_clear, is_veiled, wait_pixel, wait_stored
from test_privacy_guard import first_board, menu_lines, stays_clear, PAUSE_TEXT, RESUME_TEXT
from tovikapp import REPO, STARTUP_TIMEOUT, bound

NAME = "com.zelkat.Tovik"
PATH = "/com/zelkat/Tovik"
INTERFACE_FILE = REPO / "packaging" / "dbus" / "com.zelkat.Tovik.xml"
MONITOR_WIDTH = 1920
TRAY_DEBUG = {"QT_LOGGING_RULES": "tovik.tray.debug=true"}
BUS_DEBUG = {"QT_LOGGING_RULES": "tovik.bus.debug=true"}

pytestmark = pytest.mark.usefixtures("editor_focused")


def gdbus(desktop, *args: str) -> subprocess.CompletedProcess:
    return subprocess.run(["gdbus", *args], env=desktop.env(), capture_output=True, text=True,
                          timeout=STARTUP_TIMEOUT)


def call(desktop, method: str, *args: str) -> str:
    """Calls a method of Tovik's interface with gdbus; answers its output."""
    done = gdbus(desktop, "call", "--session", "--dest", NAME, "--object-path", PATH,
                 "--method", f"{NAME}.{method}", *args)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


def get(desktop, prop: str) -> str:
    return call_properties(desktop, "Get", NAME, prop)


def call_properties(desktop, method: str, *args: str) -> str:
    done = gdbus(desktop, "call", "--session", "--dest", NAME, "--object-path", PATH,
                 "--method", f"org.freedesktop.DBus.Properties.{method}", *args)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


def send(desktop, member: str, *args: str) -> subprocess.CompletedProcess:
    """A call as dbus-send makes it: with whatever arguments it is given,
    unchecked against the interface."""
    return subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={NAME}", PATH,
                           member, *args], env=desktop.env(), capture_output=True, text=True,
                          timeout=STARTUP_TIMEOUT)


def offered(desktop) -> bool:
    done = gdbus(desktop, "call", "--session", "--dest", "org.freedesktop.DBus",
                 "--object-path", "/org/freedesktop/DBus",
                 "--method", "org.freedesktop.DBus.NameHasOwner", NAME)
    return done.stdout.strip() == "(true,)"


def owner_pid(desktop) -> int:
    done = gdbus(desktop, "call", "--session", "--dest", "org.freedesktop.DBus",
                 "--object-path", "/org/freedesktop/DBus",
                 "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", NAME)
    assert done.returncode == 0, done.stderr
    return int(done.stdout.strip().removeprefix("(uint32 ").removesuffix(",)"))


class SignalWatch:
    """`gdbus monitor` on Tovik's object: the signals it sends, as lines."""

    def __init__(self, desktop):
        self.process = subprocess.Popen(
            ["gdbus", "monitor", "--session", "--dest", NAME, "--object-path", PATH],
            env=desktop.env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True)
        self.lines: list[str] = []
        threading.Thread(target=self._read, daemon=True).start()
        # Listening once it names the owner it watches.
        wait_until(lambda: any("owned by" in line for line in self.lines), bound(5.0),
                   "gdbus monitor to listen")

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def changes(self) -> list[str]:
        return [line.split("PropertiesChanged ", 1)[1] for line in self.lines
                if f"{PATH}: org.freedesktop.DBus.Properties.PropertiesChanged" in line]

    def close(self):
        self.process.kill()
        self.process.wait(5)


@pytest.fixture
def signals(desktop):
    watches: list[SignalWatch] = []

    def watch() -> SignalWatch:
        watches.append(SignalWatch(desktop))
        return watches[-1]

    yield watch
    for w in watches:
        w.close()


@contextmanager
def key_held(desktop, key: str = "a"):
    """A key held down in the user's own window meanwhile."""
    desktop.refocus()
    desktop.xdotool("keydown", key)
    try:
        yield
    finally:
        desktop.xdotool("keyup", key)


def start(start_tovik, desktop, extra=None):
    app = start_presenting(start_tovik, desktop, extra)
    wait_until(lambda: offered(desktop), bound(5.0), f"{NAME} on the session bus")
    return app


@pytest.mark.parametrize("n", [0, 1])
def test_toggle_drawing_opens_the_sheet_under_the_pointer_and_names_its_monitor(
        desktop, start_tovik, screen, signals, n):
    app = start(start_tovik, desktop)
    assert get(desktop, "DrawingMonitors") == "(<@au []>,)"
    watch = signals()
    move_to(desktop, n * MONITOR_WIDTH + 700, 600)

    mark = app.mark()
    assert call(desktop, "ToggleDrawing") == "()"
    app.wait_for_line(f"Toggling window: motion-board-{n}", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(n), lambda s: s.count(is_white) >= 1000, bound(1.0),
                    "the tool bar")
    assert screen.grab(*toolbar_region(1 - n)).count(not_desktop) == 0
    wait_until(lambda: get(desktop, "DrawingMonitors") == f"(<[uint32 {n}]>,)", bound(2.0),
               "the open sheet's monitor")
    wait_until(lambda: watch.changes(), bound(2.0), "PropertiesChanged")
    assert watch.changes() == [f"('{NAME}', {{'DrawingMonitors': <[uint32 {n}]>}}, @as [])"]

    call(desktop, "ToggleDrawing")
    screen.wait_for(toolbar_region(n), lambda s: s.count(not_desktop) == 0, bound(1.0),
                    "the tool bar to go")
    wait_until(lambda: len(watch.changes()) == 2, bound(2.0), "the second PropertiesChanged")
    assert watch.changes()[1] == f"('{NAME}', {{'DrawingMonitors': <@au []>}}, @as [])"
    assert get(desktop, "DrawingMonitors") == "(<@au []>,)"
    assert app.running()


def test_a_removed_monitors_sheet_leaves_the_drawing_monitors(desktop, start_tovik, signals):
    app = start(start_tovik, desktop)
    move_to(desktop, MONITOR_WIDTH + 700, 600)
    call(desktop, "ToggleDrawing")
    wait_until(lambda: get(desktop, "DrawingMonitors") == "(<[uint32 1]>,)", bound(2.0),
               "the open sheet's monitor")
    watch = signals()
    mark = app.mark()
    try:
        desktop.remove_monitor(desktop.monitors()[1].name)
        app.wait_for_line("Closing extra window: motion-board-1", bound(5.0), since=mark)
        wait_until(lambda: watch.changes(), bound(2.0), "PropertiesChanged")
        assert watch.changes() == [f"('{NAME}', {{'DrawingMonitors': <@au []>}}, @as [])"]
        assert get(desktop, "DrawingMonitors") == "(<@au []>,)"
    finally:
        desktop.reset_monitors()
    assert app.running()


def test_set_echo_paused_holds_the_echo_back_as_the_tray_pause_does(
        desktop, start_tovik, screen, signals):
    app = start(start_tovik, desktop, TRAY_DEBUG)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    region = first_board(desktop)
    assert get(desktop, "EchoPaused") == "(<false>,)"
    watch = signals()

    assert call(desktop, "SetEchoPaused", "true") == "()"
    wait_until(lambda: get(desktop, "EchoPaused") == "(<true>,)", bound(2.0), "the pause")
    # The tray menu's item now offers to resume: the same pause.
    wait_until(lambda: RESUME_TEXT in menu_lines(app)[-1], bound(5.0), "the menu to say resume")
    wait_until(lambda: watch.changes(), bound(2.0), "PropertiesChanged")
    assert watch.changes() == [f"('{NAME}', {{'EchoPaused': <true>}}, @as [])"]
    with key_held(desktop):
        assert stays_clear(screen, region, bound(1.0)), "a bubble while paused"

    # Paused twice is paused once: nothing changes, nothing is announced.
    call(desktop, "SetEchoPaused", "true")
    call(desktop, "SetEchoPaused", "false")
    wait_until(lambda: get(desktop, "EchoPaused") == "(<false>,)", bound(2.0), "the resume")
    wait_until(lambda: PAUSE_TEXT in menu_lines(app)[-1], bound(5.0), "the menu to say pause")
    wait_until(lambda: len(watch.changes()) >= 2, bound(2.0), "the second PropertiesChanged")
    assert watch.changes() == [f"('{NAME}', {{'EchoPaused': <true>}}, @as [])",
                               f"('{NAME}', {{'EchoPaused': <false>}}, @as [])"]
    with key_held(desktop):
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble after resuming")


def test_toggle_spotlight_switches_it_as_its_shortcut_does(desktop, start_tovik, profile,
                                                           screen):
    start(start_tovik, desktop)
    left = (700, 500)
    far = (1300, 800)
    move_to(desktop, *left)
    assert pixel_is(screen, far, is_clear)

    assert call(desktop, "ToggleSpotlight") == "()"
    wait_pixel(screen, far, is_veiled, "the spotlight")
    wait_stored(profile, "spotlight", "the spotlight stored")
    call(desktop, "ToggleSpotlight")
    wait_pixel(screen, far, is_clear, "the spotlight off")
    wait_stored(profile, "off", "the highlight before it stored again")


def test_toggle_zoom_and_start_break_timer_act_on_the_monitor_under_the_pointer(
        desktop, start_tovik, screen):
    app = start(start_tovik, desktop)
    move_to(desktop, MONITOR_WIDTH + 700, 600)
    mark = app.mark()
    assert call(desktop, "ToggleZoom") == "()"
    app.wait_for_line("Screen to zoom taken (1920x1080", bound(2.0), since=mark, exact=False)
    assert call(desktop, "ToggleZoom") == "()"
    app.wait_for_line("Zooming out: motion-board-1", bound(2.0), since=mark)

    move_to(desktop, 700, 600)
    mark = app.mark()
    assert call(desktop, "StartBreakTimer") == "()"
    app.wait_for_line("Break timer on motion-board-0", bound(2.0), since=mark)
    wait_dimmed(screen, 0, "the timer's dimmed monitor")
    assert app.running()


def pixel_is(screen, point, test) -> bool:
    return test(screen.grab(point[0], point[1], 1, 1).rgb(*point))


def test_show_settings_shows_the_settings_window(desktop, start_tovik):
    app = start_tovik()
    wait_until(lambda: offered(desktop), STARTUP_TIMEOUT, f"{NAME} on the session bus")
    put_console_away(desktop, "closed", bound(2.0))

    assert call(desktop, "ShowSettings") == "()"
    wait_until(lambda: console_shown(desktop), bound(2.0), "the console to be shown")
    assert app.running()


def test_quit_ends_tovik_as_the_tray_quit_does_and_frees_the_name(desktop, start_tovik):
    app = start(start_tovik, desktop, BUS_DEBUG)
    mark = app.mark()

    assert call(desktop, "Quit") == "()"
    assert app.wait_exit(STARTUP_TIMEOUT) == 0
    commands = [line for line in app.lines(since=mark) if line.startswith("command ")]
    assert commands == ['command process_exit {"code":0}', "command process_exit -> null"]
    assert app.lines("stderr") == []
    assert not offered(desktop)


# What ill-formed calls are answered; none of them changes anything.
WRONG_CALLS = [
    ("no argument", f"{NAME}.SetEchoPaused", [], "InvalidArgs"),
    ("a text for the flag", f"{NAME}.SetEchoPaused", ["string:true"], "InvalidArgs"),
    ("two flags", f"{NAME}.SetEchoPaused", ["boolean:true", "boolean:true"], "InvalidArgs"),
    ("an argument too many", f"{NAME}.ToggleDrawing", ["uint32:1"], "InvalidArgs"),
    ("an argument to quit", f"{NAME}.Quit", ["boolean:true"], "InvalidArgs"),
    ("no such method", f"{NAME}.Explode", [], "UnknownMethod"),
    ("no such property", "org.freedesktop.DBus.Properties.Get",
     [f"string:{NAME}", "string:Colour"], "UnknownProperty"),
    ("a property set", "org.freedesktop.DBus.Properties.Set",
     [f"string:{NAME}", "string:EchoPaused", "variant:boolean:true"], "PropertyReadOnly"),
    ("a property without its interface", "org.freedesktop.DBus.Properties.Get",
     ["string:EchoPaused"], "InvalidArgs"),
]


def test_ill_formed_calls_get_error_answers_and_change_nothing(desktop, start_tovik, screen):
    app = start(start_tovik, desktop)
    for what, member, args, error in WRONG_CALLS:
        done = send(desktop, member, *args)
        assert done.returncode != 0, what
        assert done.stderr.startswith(f"Error org.freedesktop.DBus.Error.{error}:"), \
            (what, done.stderr)
    assert app.running()
    assert get(desktop, "EchoPaused") == "(<false>,)"
    assert get(desktop, "DrawingMonitors") == "(<@au []>,)"
    assert screen.grab(*toolbar_region(0)).count(not_desktop) == 0
    assert console_shown(desktop) is False
    # And it still answers a good call.
    call(desktop, "SetEchoPaused", "true")
    wait_until(lambda: get(desktop, "EchoPaused") == "(<true>,)", bound(2.0), "the pause")


@pytest.mark.skipif(os.getuid() != 0, reason="needs root to act as another user")
def test_another_user_cannot_reach_it(desktop, start_tovik):
    app = start(start_tovik, desktop)
    # Only the bus itself stands in the way: its folder opened for the moment.
    folder = Path(desktop.runtime_dir)
    mode = folder.stat().st_mode
    os.chmod(folder, 0o711)
    try:
        done = subprocess.run(
            ["runuser", "-u", "nobody", "--", "env",
             f"DBUS_SESSION_BUS_ADDRESS={desktop.session_bus}", "dbus-send", "--session",
             "--print-reply", f"--dest={NAME}", PATH, f"{NAME}.SetEchoPaused", "boolean:true"],
            capture_output=True, text=True, timeout=30)
    finally:
        os.chmod(folder, mode)
    assert done.returncode != 0
    # Connected, and refused by the bus: it admits its own user alone.
    assert "Failed to open connection" in done.stderr, done.stderr
    assert "Permission denied" not in done.stderr, done.stderr
    assert get(desktop, "EchoPaused") == "(<false>,)"
    assert app.running()


def members(interface) -> dict:
    return {(child.tag, child.get("name")): sorted(
                (arg.get("type"), arg.get("direction", "in")) for arg in child.iter("arg"))
            + [("type", child.get("type")), ("access", child.get("access"))]
            for child in interface if child.tag in ("method", "property", "signal")}


def test_introspection_is_the_installed_interface_file(desktop, start_tovik):
    start(start_tovik, desktop)
    done = gdbus(desktop, "introspect", "--session", "--dest", NAME, "--object-path", PATH,
                 "--xml")
    assert done.returncode == 0, done.stderr
    live = ElementTree.fromstring(done.stdout)
    file = ElementTree.parse(INTERFACE_FILE).getroot()
    ours = [i for i in live.iter("interface") if i.get("name") == NAME]
    assert len(ours) == 1
    assert members(ours[0]) == members(file.find("interface"))
    # Both properties answer with their declared types.
    assert call_properties(desktop, "GetAll", NAME) == \
        "({'DrawingMonitors': <@au []>, 'EchoPaused': <false>},)"


def test_without_a_session_bus_tovik_runs_on_and_says_so_once(desktop, start_tovik, tmp_path):
    missing = tmp_path / "no-bus"
    app = start_presenting(start_tovik, desktop,
                           {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={missing}"})
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    said = [line for line in app.lines("stderr") if NAME in line]
    assert said == [f"No session bus: the D-Bus control {NAME} is not offered"]
    assert app.running()
    assert not offered(desktop)


def test_a_second_copy_leaves_the_name_to_the_first(desktop, start_tovik):
    first = start(start_tovik, desktop)
    assert owner_pid(desktop) == first.pid
    second = start_tovik(name="second")
    assert second.wait_exit(STARTUP_TIMEOUT) == 0
    assert owner_pid(desktop) == first.pid
    assert [line for line in second.lines("stderr") if NAME in line] == []
    assert call(desktop, "ShowSettings") == "()"
    assert first.running()


HOLDER = """
import sys
from gi.repository import Gio, GLib
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, sys.argv[1], Gio.BusNameOwnerFlags.ALLOW_REPLACEMENT,
                 None, lambda *_: print("ready", flush=True), lambda *_: loop.quit())
loop.run()
"""


def test_a_name_another_program_holds_is_not_taken(desktop, start_tovik):
    # Even one that would let it go: Tovik never asks to replace an owner.
    holder = subprocess.Popen(["/usr/bin/python3", "-c", HOLDER, NAME], env=desktop.env(),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
    try:
        assert holder.stdout.readline().strip() == "ready"
        app = start_presenting(start_tovik, desktop)
        app.wait_for_line(f"The session bus name {NAME} is taken: the D-Bus control is not "
                          "offered", STARTUP_TIMEOUT, stream="stderr")
        assert owner_pid(desktop) == holder.pid
        assert app.running()
    finally:
        holder.kill()
        holder.wait(5)
