"""How long quitting takes, by each road a user has (tovik --quit, the tray's
Quit, SIGTERM from the session), in the states a presenter leaves Tovik in:
quiet, settings window shown, a setting changed a moment ago, drawing. Each
ends within 300 ms, and a settings write still pending is on disk after."""

from __future__ import annotations

import json
import signal
import subprocess
import time

import pytest

from boards import (close_console, move_to, settings_path, toggle_drawing, wait_ready,
                    write_settings)
from console import wait_settled_panel
from settingstabs import CONSOLE_DEBUG, centre
from tovikapp import STARTUP_TIMEOUT, bound, tovik_binary
from tray import ITEM_KEYS, click_tray_icon, wait_for_tray_icon

QUIT_BOUND_S = 0.3
MONITOR_WIDTH = 1920


def prepare(app, desktop, profile, state: str) -> None:
    wait_ready(app, desktop)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    wait_for_tray_icon(desktop)
    if state == "recent change":
        # The click effect switched off and on again at once: the second
        # write waits behind the first when the quit comes.
        geometry = wait_settled_panel(app, "mouse.enableClickEffect")
        x, y = centre(geometry, "mouse.enableClickEffect")
        desktop.xdotool("mousemove", str(x), str(y), "click", "1", "click", "1")
        return
    if state != "settings shown":
        close_console(desktop)
    if state == "drawing":
        move_to(desktop, MONITOR_WIDTH + 700, 600)
        toggle_drawing(app, desktop, 1)


def quit_by(route: str, app, desktop, profile) -> float:
    """Asks Tovik to quit by `route`; answers the seconds until it has ended."""
    if route == "tray":
        click_tray_icon(desktop)
        desktop.xdotool("key", "--delay", "50", *ITEM_KEYS["quit"])
        started = time.monotonic()
        desktop.xdotool("key", "Return")
    elif route == "--quit":
        started = time.monotonic()
        subprocess.Popen([str(tovik_binary()), "--quit"], env=profile.env(desktop.env()),
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    else:
        started = time.monotonic()
        app.kill(signal.SIGTERM)
    assert app.wait_exit(STARTUP_TIMEOUT) == 0
    return time.monotonic() - started


@pytest.mark.parametrize("state", ["quiet", "settings shown", "recent change", "drawing"])
@pytest.mark.parametrize("route", ["--quit", "tray", "SIGTERM"])
def test_quitting_takes_under_300_ms(desktop, start_tovik, profile, route, state):
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(CONSOLE_DEBUG)
    prepare(app, desktop, profile, state)
    elapsed = quit_by(route, app, desktop, profile)
    print(f"quit by {route} ({state}): {elapsed * 1000:.0f} ms")
    if state == "recent change":
        # Off, then on again: the write that waited is on disk.
        stored = json.loads(settings_path(profile).read_text())["settings"]
        assert stored["mouse"]["enableClickEffect"] is True
    assert elapsed < bound(QUIT_BOUND_S), f"quit by {route} ({state}) took {elapsed:.3f} s"
