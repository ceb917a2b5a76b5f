"""On a Wayland session the global shortcuts come from the desktop portal
(portal.py on a session bus of the test's own): every shortcut bound in one
session with its trigger, each action run at the portal's Deactivated, and
no key grab left. A portal that is missing, refuses or leaves the bus gives
way to the X11 grab, said once on stderr. On an X11 session the portal is
never asked."""

from __future__ import annotations

import json
import shutil
import subprocess
import tempfile
import threading
from pathlib import Path

import pytest

from boards import (move_to, settings_path, start_presenting, toggle_drawing, wait_ready,
                    write_settings)
from desktop import wait_until
from processes import terminate_group
from settingstabs import CONSOLE_DEBUG, centre, click, open_tab
from test_whiteboard import shows_toolbar, toolbar_region
from tovikapp import STARTUP_TIMEOUT, bound

pytestmark = pytest.mark.usefixtures("editor_focused")

FAKE_PORTAL = Path(__file__).with_name("portal.py")
WAYLAND = {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-0",
           "QT_LOGGING_RULES": "tovik.bus.debug=true"}
GRAVE_KEYCODE = 49
S_KEYCODE = 39
SHORTCUTS = {"language": "en-US",
             "mouse": {"pointerHighlight": "halo", "spotlightShortcut": "Ctrl+Alt+S"},
             "keyboard": {"pauseEchoShortcut": "Ctrl+Shift+P"}}
# [id, preferred trigger, description] as the portal is asked to bind them.
BOUND = [["ALT+grave", "ALT+grave", "Alt+`"],
         ["CTRL+ALT+s", "CTRL+ALT+s", "Ctrl+Alt+S"],
         ["CTRL+ALT+z", "CTRL+ALT+z", "Ctrl+Alt+Z"],
         ["CTRL+SHIFT+p", "CTRL+SHIFT+p", "Ctrl+Shift+P"]]
HOLDS = "Global shortcuts: the desktop portal holds "


def shortcut_event(accelerator: str, state: str) -> str:
    return f'event shortcut-event -> console: {{"shortcut":"{accelerator}","state":"{state}"}}'


def shortcut_events(app, since: int) -> list[str]:
    return [l for l in app.lines(since=since) if l.startswith("event shortcut-event")]


PRESSED = shortcut_event("Alt+`", "Pressed")


def fallback_line(reason: str) -> str:
    return (f"Global shortcuts: {reason}; they are X11 key grabs, which fire only while an "
            "X11 window has the focus")


# A session bus that starts no services: nothing answers but the test's own.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class SessionBus:
    """A dbus-daemon of the test's own, so that no other test meets its portal."""

    def __init__(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tovik-bus-"))
        socket = self.folder / "bus"
        config = self.folder / "bus.conf"
        config.write_text(BUS_CONFIG.format(socket=socket))
        self.process = subprocess.Popen(
            ["dbus-daemon", "--nofork", f"--config-file={config}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        wait_until(socket.exists, 15, "the test's session bus")
        self.address = f"unix:path={socket}"

    def env(self, desktop, extra: dict | None = None) -> dict:
        return desktop.env(dict(extra or {}, DBUS_SESSION_BUS_ADDRESS=self.address))

    def stop(self):
        terminate_group(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


class FakePortal:
    """portal.py on the test's bus, driven through its stdin."""

    def __init__(self, bus: SessionBus, desktop, *arguments: str):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", str(FAKE_PORTAL), *arguments], env=bus.env(desktop), text=True,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines: list[str] = []
        threading.Thread(target=self._read, daemon=True).start()
        self.wait_for("ready")

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def wait_for(self, prefix: str, timeout: float = 15.0) -> str:
        return wait_until(lambda: next((l for l in self.lines if l.startswith(prefix)), None),
                          timeout, f"the portal to say {prefix!r}")

    def send(self, command: str) -> None:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def emit(self, signal: str, shortcut_id: str) -> None:
        self.send(f"{signal} {shortcut_id}")
        self.wait_for(f"{signal}d {shortcut_id}")

    def press_and_release(self, *shortcut_ids: str) -> None:
        for shortcut_id in shortcut_ids:
            self.emit("activate", shortcut_id)
            self.emit("deactivate", shortcut_id)

    def quit(self) -> None:
        self.send("quit")
        self.process.wait(10)

    def close(self) -> None:
        self.process.kill()
        self.process.wait(5)


@pytest.fixture
def bus():
    own = SessionBus()
    yield own
    own.stop()


@pytest.fixture
def portals(bus, desktop):
    started: list[FakePortal] = []

    def start(*arguments: str) -> FakePortal:
        started.append(FakePortal(bus, desktop, *arguments))
        return started[-1]

    yield start
    for portal in started:
        portal.close()


def start_on_bus(start_tovik, desktop, bus, session: dict, present: bool = True):
    """Started on the test's bus and ready; with `present`, its settings window closed."""
    env = {"DBUS_SESSION_BUS_ADDRESS": bus.address, **session}
    if present:
        return start_presenting(start_tovik, desktop, env)
    app = start_tovik(env)
    wait_ready(app, desktop)
    return app


def stored_highlight(profile) -> str | None:
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["mouse"][
            "pointerHighlight"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return None  # caught half-way through a save


def the_grab_toggles_drawing(app, desktop) -> None:
    """Alt+` pressed with xdotool switches board 1 to drawing and back."""
    move_to(desktop, 2500, 300)
    toggle_drawing(app, desktop, 1)
    toggle_drawing(app, desktop, 1)


def key_reaches_the_editor(desktop, key: str, keycode: int) -> None:
    editor = desktop.focus_window
    seen = len(editor.keys)
    desktop.xdotool("key", key)
    wait_until(lambda: keycode in editor.keys[seen:], bound(2.0),
               f"the focused window to receive {key}")


def test_the_portal_binds_every_shortcut_once_and_runs_each_at_its_release(
        desktop, start_tovik, profile, screen, bus, portals):
    write_settings(profile, SHORTCUTS)
    portal = portals()
    app = start_on_bus(start_tovik, desktop, bus, WAYLAND)
    holds = app.wait_for_line(HOLDS, STARTUP_TIMEOUT, exact=False).text

    assert portal.lines[:3] == ["ready", "register com.zelkat.tovik", "get version"]
    assert sorted(json.loads(portal.wait_for("bind ")[len("bind "):])) == BOUND
    assert sorted(holds[len(HOLDS):].split(", ")) == [row[0] for row in BOUND]
    assert not [l for l in app.lines("stderr") if l.startswith("Global shortcuts:")]
    # No grab is left behind: Alt+` reaches the focused window.
    key_reaches_the_editor(desktop, "alt+grave", GRAVE_KEYCODE)

    move_to(desktop, 2500, 300)
    mark = app.mark()
    portal.emit("activate", "ALT+grave")
    app.wait_for_line(PRESSED, bound(2.0), since=mark)
    assert not [l for l in app.lines(since=mark) if l.startswith("Toggling window")]
    portal.emit("deactivate", "ALT+grave")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(1920), shows_toolbar, bound(1.0), "the tool bar")

    # Another action's shortcut through the same service: the spotlight.
    portal.press_and_release("CTRL+ALT+s")
    wait_until(lambda: stored_highlight(profile) == "spotlight", bound(2.0),
               "the spotlight stored")
    # A signal for an id that was not bound does nothing.
    mark = app.mark()
    portal.press_and_release("CTRL+q", "ALT+grave")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(1920), lambda s: not shows_toolbar(s), bound(1.0),
                    "the tool bar to go")
    assert shortcut_events(app, mark) == [PRESSED, shortcut_event("Alt+`", "Released")]
    # One session for the whole run, bound once.
    assert [l.split()[0] for l in portal.lines].count("bind") == 1
    assert [l.split()[0] for l in portal.lines].count("session") == 1


def test_a_recorded_shortcut_is_bound_in_a_new_session_in_place_of_the_old(
        desktop, start_tovik, profile, screen, bus, portals):
    # The drawing shortcut alone, without the zoom's default beside it.
    write_settings(profile, {"language": "en-US", "drawing": {"zoomShortcut": ""}})
    portal = portals()
    rules = CONSOLE_DEBUG["QT_LOGGING_RULES"] + ";" + WAYLAND["QT_LOGGING_RULES"]
    app = start_on_bus(start_tovik, desktop, bus, dict(WAYLAND, QT_LOGGING_RULES=rules),
                       present=False)
    app.wait_for_line(HOLDS + "ALT+grave", STARTUP_TIMEOUT)
    first = portal.wait_for("session ")[len("session "):]

    geometry = open_tab(app, desktop, 3, "drawing.toggleMode")
    click(desktop, centre(geometry, "drawing.toggleMode"))
    desktop.xdotool("key", "ctrl+shift+d")
    app.wait_for_line("Notice (success): Shortcut set to Ctrl+Shift+D", bound(2.0))
    app.wait_for_line(HOLDS + "CTRL+SHIFT+d", bound(2.0))
    binds = [json.loads(l[len("bind "):]) for l in portal.lines if l.startswith("bind ")]
    assert binds == [[["ALT+grave", "ALT+grave", "Alt+`"]],
                     [["CTRL+SHIFT+d", "CTRL+SHIFT+d", "Ctrl+Shift+D"]]]
    sessions = [l[len("session "):] for l in portal.lines if l.startswith("session ")]
    assert len(sessions) == 2 and sessions[0] == first != sessions[1]
    assert f"closed {first}" in portal.lines

    move_to(desktop, 2500, 300)
    mark = app.mark()
    # The old id is not the new session's.
    portal.press_and_release("ALT+grave", "CTRL+SHIFT+d")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(1920), shows_toolbar, bound(1.0), "the tool bar")
    assert shortcut_events(app, mark) == [shortcut_event("Ctrl+Shift+D", "Pressed"),
                                          shortcut_event("Ctrl+Shift+D", "Released")]


def test_shortcuts_the_portal_leaves_out_are_named_and_the_rest_work(
        desktop, start_tovik, profile, screen, bus, portals):
    write_settings(profile, SHORTCUTS)
    portal = portals("--bind-first-only")
    app = start_on_bus(start_tovik, desktop, bus, WAYLAND)
    app.wait_for_line(HOLDS + "ALT+grave", STARTUP_TIMEOUT)
    app.wait_for_line("Global shortcuts: the desktop portal did not bind CTRL+ALT+z, CTRL+SHIFT+p, CTRL+ALT+s",
                      bound(2.0), stream="stderr")
    # They are not grabbed either: the user unset them in the portal.
    key_reaches_the_editor(desktop, "ctrl+alt+s", S_KEYCODE)

    move_to(desktop, 2500, 300)
    mark = app.mark()
    portal.press_and_release("ALT+grave")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(1920), shows_toolbar, bound(1.0), "the tool bar")


@pytest.mark.parametrize("arguments, session, reason", [
    (None, {}, "the desktop portal offers none (org.freedesktop.DBus.Error.ServiceUnknown)"),
    (("--no-interface",), {},
     "the desktop portal offers none (org.freedesktop.DBus.Error.UnknownMethod)"),
    (("--refuse",), {}, "the desktop portal refused the shortcuts (response 2)"),
    (("--refuse-session",), {}, "the desktop portal refused a session (response 1)"),
    (("--fail-bind",), {},
     "the desktop portal refused BindShortcuts (org.freedesktop.portal.Error.Failed)"),
    (None, {"DBUS_SESSION_BUS_ADDRESS": ""}, "no session bus"),
], ids=["no-portal", "no-interface", "refused", "session-refused", "bind-error", "no-bus"])
def test_without_the_portal_the_key_grab_works_and_says_so_once(
        desktop, start_tovik, bus, portals, arguments, session, reason):
    if arguments is not None:
        portals(*arguments)
    app = start_on_bus(start_tovik, desktop, bus, dict(WAYLAND, **session))
    app.wait_for_line(fallback_line(reason), STARTUP_TIMEOUT, stream="stderr")

    the_grab_toggles_drawing(app, desktop)
    told = [l for l in app.lines("stderr") if l.startswith("Global shortcuts:")]
    assert told == [fallback_line(reason)]
    assert not [l for l in app.lines() if l.startswith(HOLDS)]


def test_a_portal_that_leaves_the_bus_gives_way_to_the_key_grab(
        desktop, start_tovik, bus, portals):
    portal = portals()
    app = start_on_bus(start_tovik, desktop, bus, WAYLAND)
    app.wait_for_line(HOLDS + "ALT+grave, CTRL+ALT+z", STARTUP_TIMEOUT)

    portal.quit()
    app.wait_for_line(fallback_line("the desktop portal left the session bus"), bound(2.0),
                      stream="stderr")
    the_grab_toggles_drawing(app, desktop)
    assert len([l for l in app.lines("stderr") if l.startswith("Global shortcuts:")]) == 1


def test_an_x11_session_never_asks_the_portal(desktop, start_tovik, bus, portals):
    portal = portals()
    app = start_on_bus(start_tovik, desktop, bus, {"XDG_SESSION_TYPE": "x11"})
    the_grab_toggles_drawing(app, desktop)
    assert portal.lines == ["ready"]
    assert not [l for l in app.lines(None) if l.startswith("Global shortcuts:")]
