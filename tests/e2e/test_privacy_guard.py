"""The privacy guard on the test desktop: keys typed into a password field,
on a locked session or while the user paused the echo never show on the
boards; typing elsewhere, after the unlock or after resuming does."""

from __future__ import annotations

import subprocess
import threading
import time
from pathlib import Path

import pytest

from boards import start_presenting, write_settings
from desktop import wait_until
from test_overlay import bubble_region, shows_bubble, shows_nothing
from tovikapp import STARTUP_TIMEOUT, bound
from tray import choose, tray_host_running

PRIVACY_DEBUG = {"QT_LOGGING_RULES": "tovik.privacy.debug=true;tovik.tray.debug=true"}
UNAVAILABLE = ("Privacy guard: accessibility bus not available; "
               "password fields cannot be detected")
MENU_LINE = "menu of TOVIK_TRAY: "
PAUSE_TEXT, RESUME_TEXT = "暂停按键回显", "恢复按键回显"
FIXTURE = Path(__file__).with_name("passwordwindow.py")
SCREEN_SAVER = Path(__file__).with_name("screensaver.py")
FORGER = Path(__file__).with_name("a11yforger.py")
ROLE_ENTRY = 79  # ATSPI_ROLE_ENTRY: a plain text entry


class PasswordWindow:
    """The GTK fixture window, driven through its stdin."""

    def __init__(self, desktop, fixture: Path = FIXTURE, arguments: tuple[str, ...] = ()):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", str(fixture), *arguments], env=desktop.env(), text=True,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines: list[str] = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.wait_for("ready")

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def wait_for(self, text: str, timeout: float = 15.0) -> None:
        wait_until(lambda: text in self.lines, timeout, f"the fixture to say {text!r}")

    def send(self, command: str) -> None:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def focus(self, name: str) -> None:
        self.lines.clear()
        self.send(f"focus {name}")
        self.wait_for(f"focused {name}")

    def length(self, name: str) -> int:
        self.lines.clear()
        self.send(f"length {name}")
        wait_until(lambda: any(line.startswith(f"length {name} ") for line in self.lines),
                   10, "the fixture's answer")
        return int(next(l for l in self.lines if l.startswith("length ")).split()[-1])

    def close(self) -> None:
        self.process.kill()
        self.process.wait(5)


@pytest.fixture
def password_window(desktop):
    window = PasswordWindow(desktop)
    yield window
    window.close()
    desktop.refocus()


def stays_clear(screen, region, seconds: float) -> bool:
    """No bubble in the region at any look for `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not shows_nothing(screen.grab(*region)):
            return False
        time.sleep(0.05)
    return True


def first_board(desktop):
    return bubble_region(desktop.monitors()[0].x)


def test_typing_into_a_password_field_shows_no_bubble(desktop, start_tovik, screen,
                                                      password_window):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)

    password_window.focus("secret")
    app.wait_for_line("Password field focused", bound(5.0))
    desktop.xdotool("type", "--delay", "60", "hunter2")
    assert stays_clear(screen, region, bound(1.0)), "a bubble for keys typed into a password"
    assert password_window.length("secret") == 7, "the keys did not reach the password field"

    password_window.focus("plain")
    app.wait_for_line("Password field left", bound(5.0))
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble for the plain entry")
    finally:
        desktop.xdotool("keyup", "a")
    # Nothing typed reaches a log, the password field's keys included.
    assert not any(line.startswith("Key Pressed") for line in app.lines(None))


class ScreenSaver(PasswordWindow):
    """The desktop's screen saver (screensaver.py), owner of its bus name."""

    def __init__(self, desktop, locked: bool = False):
        super().__init__(desktop, SCREEN_SAVER, ("--locked",) if locked else ())

    def set(self, locked: bool) -> None:
        self.lines.clear()
        self.send("lock" if locked else "unlock")
        self.wait_for("locked" if locked else "unlocked")


@pytest.fixture
def screen_saver(desktop):
    saver = ScreenSaver(desktop)
    yield saver
    saver.close()


def forge_active_changed(desktop, active: bool, path: str = "/org/freedesktop/ScreenSaver") -> None:
    """ActiveChanged as any other client of the session bus can send it."""
    subprocess.run(
        ["gdbus", "emit", "--session", "--object-path", path,
         "--signal", "org.freedesktop.ScreenSaver.ActiveChanged", "true" if active else "false"],
        env=desktop.env(), check=True, timeout=10)


def test_nothing_shows_while_the_session_is_locked(desktop, start_tovik, screen, screen_saver):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)

    screen_saver.set(True)
    app.wait_for_line("Session locked", bound(5.0))
    desktop.xdotool("keydown", "shift", "keydown", "a", "click", "1")
    try:
        assert stays_clear(screen, region, bound(1.0)), "a bubble on the locked session"
    finally:
        desktop.xdotool("keyup", "a", "keyup", "shift")

    screen_saver.set(False)
    app.wait_for_line("Session unlocked", bound(5.0))
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble after the unlock")
    finally:
        desktop.xdotool("keyup", "a")


def test_locking_empties_a_bubble_already_shown(desktop, start_tovik, screen, screen_saver):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    desktop.xdotool("keydown", "shift")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble of the held key")
        screen_saver.set(True)
        app.wait_for_line("Session locked", bound(5.0))
        # Gone while the key is still held: it fades out as after a release.
        screen.wait_for(region, shows_nothing, bound(1.5), "the bubble to go at the lock")
    finally:
        desktop.xdotool("keyup", "shift")
        screen_saver.set(False)


def test_an_unlock_from_another_client_is_not_heard(desktop, start_tovik, screen, screen_saver):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    screen_saver.set(True)
    app.wait_for_line("Session locked", bound(5.0))
    mark = app.mark()
    # Any client can emit the signal, from the saver's path or any other.
    for path in ("/org/freedesktop/ScreenSaver", "/ScreenSaver", "/elsewhere"):
        forge_active_changed(desktop, False, path)
    desktop.xdotool("keydown", "a")
    try:
        assert stays_clear(screen, region, bound(1.0)), "a bubble after a forged unlock"
    finally:
        desktop.xdotool("keyup", "a")
    assert "Session unlocked" not in app.lines(since=mark)
    # The screen saver itself still unlocks.
    screen_saver.set(False)
    app.wait_for_line("Session unlocked", bound(5.0), since=mark)


def test_a_lock_that_began_before_the_start_is_seen(desktop, start_tovik, screen):
    saver = ScreenSaver(desktop, locked=True)
    try:
        app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
        app.wait_for_line("Session locked", bound(5.0))
        region = first_board(desktop)
        desktop.xdotool("keydown", "a")
        try:
            assert stays_clear(screen, region, bound(1.0)), "a bubble on a session locked before"
        finally:
            desktop.xdotool("keyup", "a")
        # A saver that goes away no longer holds the echo; a new one is asked.
        mark = app.mark()
        saver.close()
        app.wait_for_line("Session unlocked", bound(5.0), since=mark)
        saver = ScreenSaver(desktop, locked=True)
        app.wait_for_line("Session locked", bound(5.0), since=mark)
    finally:
        saver.close()


class Forger(PasswordWindow):
    """Another application on the accessibility bus (a11yforger.py)."""

    def __init__(self, desktop):
        super().__init__(desktop, FORGER, (desktop.accessibility_bus(),))

    def claim(self, count: int, role) -> None:
        self.lines.clear()
        self.send(f"claim {count} {role}")
        self.wait_for(f"sent {count}", 120)


def rss_mb(pid: int) -> float:
    status = Path(f"/proc/{pid}/status").read_text()
    return int(next(l for l in status.splitlines() if l.startswith("VmRSS:")).split()[1]) / 1024


def type_password(desktop, screen, region, password_window) -> None:
    """Types into the focused password field: no bubble, every key in the field."""
    before = password_window.length("secret")
    desktop.xdotool("type", "--delay", "60", "hunter")
    assert stays_clear(screen, region, bound(1.0)), "a bubble for keys typed into a password"
    assert password_window.length("secret") == before + 6, "the keys missed the password field"


def test_another_application_cannot_end_the_guard(desktop, start_tovik, screen,
                                                  password_window):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    password_window.focus("secret")
    app.wait_for_line("Password field focused", bound(5.0))
    forger = Forger(desktop)
    try:
        mark = app.mark()
        # "The focus is on my plain entry now", while the password field
        # keeps the keyboard.
        forger.claim(1, ROLE_ENTRY)
        time.sleep(bound(0.5))
        type_password(desktop, screen, region, password_window)
        assert "Password field left" not in app.lines(since=mark)
        # The password field's own application still ends it.
        password_window.focus("plain")
        app.wait_for_line("Password field left", bound(5.0), since=mark)
    finally:
        forger.close()


def test_a_flood_of_focus_events_keeps_the_guard_and_memory(desktop, start_tovik, screen,
                                                            password_window):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    forger = Forger(desktop)
    try:
        before = rss_mb(app.pid)
        # Focus events whose role questions are never answered.
        forger.claim(20000, "hold")
        password_window.focus("secret")
        app.wait_for_line("Password field focused", bound(2.0))
        type_password(desktop, screen, region, password_window)
        forger.claim(30000, "hold")
        type_password(desktop, screen, region, password_window)
        time.sleep(bound(1.0))
        grown = rss_mb(app.pid) - before
        assert grown < 20, f"{grown:.0f} MB more after 50,000 focus events"
    finally:
        forger.close()


def test_a_restarted_accessibility_bus_is_joined_again(desktop, start_tovik, screen):
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    region = first_board(desktop)
    time.sleep(bound(0.5))  # listening on the first bus
    desktop.restart_accessibility_bus()
    app.wait_for_line("Privacy guard: the accessibility bus started again; listening to the new one",
                      bound(5.0), stream="stderr")
    # An application started since lives on the new bus only.
    window = PasswordWindow(desktop)
    try:
        window.focus("secret")
        app.wait_for_line("Password field focused", bound(5.0))
        type_password(desktop, screen, region, window)
    finally:
        window.close()
        desktop.refocus()


def menu_lines(app):
    return [line for line in app.lines() if line.startswith(MENU_LINE)]


def test_pause_from_the_tray_hides_the_echo_until_resumed(desktop, start_tovik, screen, profile):
    assert tray_host_running(desktop)
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    region = first_board(desktop)
    assert PAUSE_TEXT in menu_lines(app)[-1]
    # Qt reports the lost focus 400 ms after the settings window went, and that
    # report closes any open menu: a user's first click comes later than that.
    time.sleep(1.0)

    choose(desktop, "pause_echo")
    wait_until(lambda: RESUME_TEXT in menu_lines(app)[-1], bound(5.0), "the menu to say resume")
    desktop.refocus()
    desktop.xdotool("keydown", "a")
    try:
        assert stays_clear(screen, region, bound(1.0)), "a bubble while paused"
    finally:
        desktop.xdotool("keyup", "a")

    choose(desktop, "pause_echo")
    wait_until(lambda: PAUSE_TEXT in menu_lines(app)[-1], bound(5.0), "the menu to say pause")
    desktop.refocus()
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble after resuming")
    finally:
        desktop.xdotool("keyup", "a")

    # Paused again, then a new run: the pause is not stored.
    choose(desktop, "pause_echo")
    wait_until(lambda: RESUME_TEXT in menu_lines(app)[-1], bound(5.0), "the menu to say resume")
    app.stop()
    again = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    again.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    assert PAUSE_TEXT in menu_lines(again)[-1]
    desktop.refocus()
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble in the new run")
    finally:
        desktop.xdotool("keyup", "a")


def test_the_pause_shortcut_pauses_and_resumes(desktop, start_tovik, screen, profile):
    write_settings(profile, {"keyboard": {"pauseEchoShortcut": "Ctrl+Alt+P"}})
    app = start_presenting(start_tovik, desktop, PRIVACY_DEBUG)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    region = first_board(desktop)

    desktop.xdotool("key", "ctrl+alt+p")
    wait_until(lambda: RESUME_TEXT in menu_lines(app)[-1], bound(5.0), "the pause")
    screen.wait_for(region, shows_nothing, bound(1.5), "the shortcut's own keys to go")
    desktop.xdotool("keydown", "a")
    try:
        assert stays_clear(screen, region, bound(1.0)), "a bubble while paused"
    finally:
        desktop.xdotool("keyup", "a")

    desktop.xdotool("key", "ctrl+alt+p")
    wait_until(lambda: PAUSE_TEXT in menu_lines(app)[-1], bound(5.0), "the resume")
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble after resuming")
    finally:
        desktop.xdotool("keyup", "a")


@pytest.mark.parametrize("with_bus", [True, False], ids=["accessibility bus", "no bus"])
def test_startup_says_once_when_password_fields_cannot_be_seen(desktop, start_tovik, with_bus):
    extra = {} if with_bus else {"DBUS_SESSION_BUS_ADDRESS": ""}
    app = start_presenting(start_tovik, desktop, extra)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    time.sleep(bound(0.5))
    said = [line for line in app.lines("stderr") if line == UNAVAILABLE]
    assert said == ([] if with_bus else [UNAVAILABLE])
    assert app.running()
