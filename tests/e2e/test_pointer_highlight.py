"""The pointer's highlight as a presenter sees it: a halo that rings the
pointer on its monitor only and follows it, a spotlight that darkens all but
the pointer's surroundings, the spotlight's shortcut and tray item, and
nothing at all with the defaults."""

import json
import time

import pytest

from boards import move_to, settings_path, start_presenting, toggle_drawing, write_settings
from desktop import DESKTOP_COLOUR, wait_until
from screen import around, near, not_desktop
from tovikapp import STARTUP_TIMEOUT, bound
from tray import choose, wait_for_tray_icon

MONITOR_WIDTH = 1920
RADIUS = 28  # the default highlightRadius
# Well away from the focused window (top left of monitor 0) and the tray
# (bottom right of monitor 1).
LEFT = (700, 500)
RIGHT = (MONITOR_WIDTH + 600, 400)
BUS_DEBUG = {"QT_LOGGING_RULES": "tovik.bus.debug=true"}

pytestmark = pytest.mark.usefixtures("editor_focused")


def is_halo(rgb):
    # The default yellow at 45 % over the desktop blue: red up, blue down.
    r, g, b = rgb
    return r >= DESKTOP_COLOUR[0] + 50 and b <= DESKTOP_COLOUR[2] - 40


def halo_at(shot, centre):
    """Whether the grab shows a ring around `centre`: enough halo pixels, all
    of them between the ring's inner and outer edges."""
    cx, cy = centre
    points = shot.where(is_halo)
    if len(points) < 100:
        return False
    distances = [((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 for x, y in points]
    return min(distances) >= RADIUS - 12 and max(distances) <= RADIUS + 12


def stored_mouse(profile):
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["mouse"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return {}


def wait_stored(profile, highlight, what):
    # The file follows the boards: a write soon after another waits a moment.
    wait_until(lambda: stored_mouse(profile).get("pointerHighlight") == highlight, bound(3.0),
               what)


def offset(point, dx, dy=0):
    return point[0] + dx, point[1] + dy


# What the spotlight's veil leaves of the desktop's colour: 60 % of it.
VEILED = tuple(round(c * 0.6) for c in DESKTOP_COLOUR)
is_veiled = near(VEILED, 6)
is_clear = near(DESKTOP_COLOUR, 6)


def pixel(screen, point):
    return screen.grab(point[0], point[1], 1, 1).rgb(*point)


def wait_pixel(screen, point, test, what):
    screen.wait_for((point[0], point[1], 1, 1), lambda s: test(s.rgb(*point)), bound(2.0), what)


def test_halo_rings_the_pointer_on_its_monitor_only_and_follows_it(
        desktop, start_tovik, profile, screen, artefacts):
    write_settings(profile, {"mouse": {"pointerHighlight": "halo"}})
    app = start_presenting(start_tovik, desktop, BUS_DEBUG)

    move_to(desktop, *RIGHT)
    shot = screen.wait_for(around(*RIGHT, 60), lambda s: halo_at(s, RIGHT), bound(2.0),
                           "the halo around the pointer on the right monitor")
    shot.save(artefacts / "halo-right.png")
    # The boards heard the motion; a resting pointer sends nothing more.
    assert any(line.startswith("event pointer-move -> all:") for line in app.lines())
    time.sleep(bound(0.1))
    mark = app.mark()
    time.sleep(bound(0.3))
    assert not [line for line in app.lines(since=mark) if "pointer-move" in line]
    # The same place on the other monitor, and the pointer's old corner, show nothing.
    assert screen.grab(*around(RIGHT[0] - MONITOR_WIDTH, RIGHT[1], 60)).count(not_desktop) == 0

    moved = offset(RIGHT, 400, 250)
    desktop.xdotool("mousemove", str(moved[0]), str(moved[1]))
    screen.wait_for(around(*moved, 60), lambda s: halo_at(s, moved), bound(2.0),
                    "the halo to follow the pointer")
    screen.wait_for(around(*RIGHT, 60), lambda s: s.count(not_desktop) == 0, bound(1.0),
                    "the old ring to go")

    # Drawing mode hides it on that board; leaving drawing mode brings it back.
    toggle_drawing(app, desktop, 1)
    screen.wait_for(around(*moved, 60), lambda s: s.count(is_halo) == 0, bound(2.0),
                    "the halo to hide in drawing mode")
    toggle_drawing(app, desktop, 1)
    screen.wait_for(around(*moved, 60), lambda s: halo_at(s, moved), bound(2.0),
                    "the halo after drawing mode")
    assert app.lines("stderr") == []


def test_spotlight_darkens_far_from_the_pointer_and_not_near_it(
        desktop, start_tovik, profile, screen, artefacts):
    write_settings(profile, {"mouse": {"pointerHighlight": "spotlight"}})
    start_presenting(start_tovik, desktop)
    near_left, far_left = offset(LEFT, 4 * RADIUS - 30), offset(LEFT, 4 * RADIUS + 300)
    on_right = RIGHT

    move_to(desktop, *LEFT)
    wait_pixel(screen, far_left, is_veiled, "the veil far from the pointer")
    wait_pixel(screen, near_left, is_clear, "the hole around the pointer")
    # The monitor without the pointer is veiled whole.
    assert is_veiled(pixel(screen, on_right)), pixel(screen, on_right)
    screen.grab(*around(*LEFT, 200)).save(artefacts / "spotlight-left.png")

    # The hole follows the pointer to the other monitor.
    move_to(desktop, *RIGHT)
    wait_pixel(screen, on_right, is_clear, "the hole on the right monitor")
    wait_pixel(screen, near_left, is_veiled, "the left monitor veiled whole")


def test_spotlight_shortcut_and_tray_item_switch_it(desktop, start_tovik, profile, screen):
    write_settings(profile, {"language": "en-US",
                             "mouse": {"pointerHighlight": "halo",
                                       "spotlightShortcut": "Ctrl+Alt+S"}})
    app = start_presenting(start_tovik, desktop)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    far = offset(LEFT, 600, 300)
    move_to(desktop, *LEFT)
    screen.wait_for(around(*LEFT, 60), lambda s: halo_at(s, LEFT), bound(2.0), "the halo")

    desktop.xdotool("key", "ctrl+alt+s")
    wait_pixel(screen, far, is_veiled, "the spotlight from its shortcut")
    wait_stored(profile, "spotlight", "the spotlight stored")
    desktop.xdotool("key", "ctrl+alt+s")
    wait_pixel(screen, far, is_clear, "the spotlight off again")
    # Back to the halo chosen before it, stored for the Mouse panel to show.
    screen.wait_for(around(*LEFT, 60), lambda s: halo_at(s, LEFT), bound(2.0), "the halo again")
    wait_stored(profile, "halo", "the halo stored again")

    # The tray item, with the settings window closed a while (Qt's late focus report).
    time.sleep(1.0)
    wait_for_tray_icon(desktop)
    choose(desktop, "spotlight")
    wait_stored(profile, "spotlight", "the spotlight stored from the tray")
    # The pointer rests near the menu; the left monitor's far corner is veiled either way.
    corner = (300, 900)
    wait_pixel(screen, corner, is_veiled, "the spotlight from the tray")
    choose(desktop, "spotlight")
    wait_pixel(screen, corner, is_clear, "the spotlight off from the tray")
    wait_stored(profile, "halo", "the halo stored after the tray")


def test_with_the_defaults_nothing_is_drawn_and_no_motion_is_sent(
        desktop, start_tovik, screen):
    app = start_presenting(start_tovik, desktop, BUS_DEBUG)
    mark = app.mark()
    for point in (LEFT, RIGHT, offset(RIGHT, 300, 200), LEFT):
        move_to(desktop, *point)
        time.sleep(0.1)
        for region in (around(*point, 150), around(*offset(point, 700 if point[0] < 1920 else -700),
                                                    40)):
            shot = screen.grab(*region)
            assert shot.count(not_desktop) == 0, shot.colours(not_desktop)
    time.sleep(bound(0.3))
    assert not [line for line in app.lines(since=mark) if "pointer-move" in line]
