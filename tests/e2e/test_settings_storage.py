"""The settings file under stress: a FIFO in its place, numbers far out of
their ranges, a live preview left in it by an older copy, a slider dragged
for two seconds, and a quit or restart right after a change."""

import json
import math
import os
import stat
import time

import pytest

from boards import (console, settings_path, start_presenting, wait_ready, wait_started,
                    write_settings)
from desktop import wait_until
from filewrites import FileWrites, drag
from screen import around, is_magenta_or_pink, not_desktop
from settingstabs import CONSOLE_DEBUG, centre, click, open_tab
from test_keyboard_panel import bubble_background, bubble_region, overlaps
from test_tray import start_with_tray
from tovikapp import STARTUP_TIMEOUT, bound
from tray import UI_TIMEOUT, choose

KEYBOARD_TAB = 2
CLICK = (500, 300)

def stored(profile) -> dict:
    try:
        return json.loads(settings_path(profile).read_text())["settings"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return {}  # not written yet, or caught half-way through a save


def test_settings_file_that_is_a_fifo_is_kept_aside_and_the_boards_start(
        desktop, start_tovik, profile):
    path = settings_path(profile)
    path.parent.mkdir(parents=True)
    os.mkfifo(path)
    app = start_tovik()
    wait_started(app, desktop)

    warnings = [line for line in app.lines("stderr") if "settings.bin" in line]
    assert warnings == [f"Store file {path} is unusable (it is not a regular file); "
                        f"kept it as {path}.corrupt and started empty"]
    assert stat.S_ISFIFO(os.lstat(f"{path}.corrupt").st_mode)
    # Nothing in its place until the first save writes a fresh file.
    assert not os.path.lexists(path) or stat.S_ISREG(os.lstat(path).st_mode)


@pytest.mark.usefixtures("editor_focused")
def test_stored_speed_far_below_its_range_lets_the_click_effect_end(
        desktop, start_tovik, profile, screen, artefacts):
    # Read as the slowest speed the panel offers (0.1): the firework's dots
    # then fly for ten times their 0.39 s, and go.
    write_settings(profile, {"mouse": {"enableClickEffect": True, "clickEffectType": "firework",
                                       "scale": 1, "speed": 1e-308}})
    app = start_presenting(start_tovik, desktop)
    region = around(*CLICK, 85)
    assert screen.grab(*region).count(not_desktop) == 0, "nothing before the click"

    desktop.xdotool("mousemove", *map(str, CLICK), "click", "1")
    seen = screen.wait_for(region, lambda s: s.count(is_magenta_or_pink) >= 5, bound(1.0),
                           "the firework's dots")
    seen.save(artefacts / "firework.png")
    screen.wait_for(region, lambda s: s.count(not_desktop) == 0, bound(6.0), "the firework to end")
    # The stored number stays as it was until the user changes it.
    assert stored(profile)["mouse"]["speed"] == 1e-308
    assert app.lines("stderr") == []


def test_preview_left_in_the_file_shows_no_sample_bubble(desktop, start_tovik, profile,
                                                          screen, artefacts):
    write_settings(profile, {"language": "en-US",
                             "keyboard": {"preview": True, "enableClickEcho": False}})
    app = start_tovik()
    wait_ready(app, desktop)
    window = console(desktop)
    regions = [bubble_region(m.x, 0) for m in desktop.monitors()]
    regions = [r for r in regions if window is None or not overlaps(r, window)]
    assert regions, "no board's bubble was in sight"
    # A bubble would show as the boards load; look for a while.
    until = time.monotonic() + bound(1.0)
    while time.monotonic() < until:
        for n, region in enumerate(regions):
            shot = screen.grab(*region)
            if shot.count(bubble_background) >= 50:
                shot.save(artefacts / f"bubble-{n}.png")
                raise AssertionError(f"a sample bubble shows in {region}")


def test_two_second_slider_drag_writes_the_file_a_few_times_and_the_last_value(
        desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US", "keyboard": {"enableClickEcho": False}})
    app = start_tovik(CONSOLE_DEBUG)
    wait_ready(app, desktop)
    geometry = open_tab(app, desktop, KEYBOARD_TAB, "keyboard.offsetX")
    x, y = centre(geometry, "keyboard.offsetX")
    left, _, width, _ = geometry["keyboard.offsetX"]

    with FileWrites(settings_path(profile)) as writes:
        # From the middle of the track to well past its right end: 200.
        took = drag(desktop, (x, y), left + width + 40, seconds=2.0)
        wait_until(lambda: stored(profile).get("keyboard", {}).get("offsetX") == 200,
                   bound(2.0), "the last value stored")
        time.sleep(bound(1.0))  # any write still to come
        count = writes.count()

    keyboard = stored(profile)["keyboard"]
    assert keyboard["offsetX"] == 200 and keyboard["preview"] is False
    # A few writes a second; a machine that stretched the drag gets its share.
    limit = max(10, math.ceil(took * 4) + 2)
    assert 2 <= count <= limit, f"{count} writes in a drag of {took:.1f} s"


@pytest.mark.parametrize("item", ["quit", "restart"])
def test_change_just_before_quit_or_restart_is_in_the_file(desktop, start_tovik, profile, item):
    write_settings(profile, {"language": "en-US", "keyboard": {"enableClickEcho": False}})
    app = start_with_tray(start_tovik, desktop, CONSOLE_DEBUG)
    geometry = open_tab(app, desktop, KEYBOARD_TAB, "keyboard.offsetY.field")
    click(desktop, centre(geometry, "keyboard.offsetY.field"))
    desktop.xdotool("key", "ctrl+a", "type", "123")
    choose(desktop, item)
    assert app.wait_exit(STARTUP_TIMEOUT if item == "restart" else UI_TIMEOUT) == 0

    keyboard = stored(profile)["keyboard"]
    assert keyboard["offsetY"] == 123 and keyboard["preview"] is False
    if item == "restart":
        # The new copy started from that file; it is ended here.
        new_pid = wait_until(lambda: (info := console(desktop)) and
                             int(desktop.window_property(info.id, "_NET_WM_PID").split("=")[1]),
                             STARTUP_TIMEOUT, "the new copy's console")
        os.kill(new_pid, 15)
        wait_until(lambda: console(desktop) is None, UI_TIMEOUT, "the new copy to end")
