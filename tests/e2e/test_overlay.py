"""What the boards show over the desktop: the click effect at a click on its
monitor only, the bubble of held keys on every board, and drawing mode, in
which a board takes the clicks and shows its notice."""

import colorsys
import time

import pytest

from boards import move_to, start_presenting, toggle_drawing, write_settings
from desktop import wait_until
from echobubble import bubble_region, shows_bubble, shows_nothing
from screen import (around, is_cyan, is_green_or_cyan, is_light_blue,
                    is_magenta_or_pink, is_red, is_white, not_desktop)
from tovikapp import bound

MONITOR_WIDTH = 1920
CLICK = (500, 300)
# A few pixels of the effect's hue make a sighting; fewer may be noise.
ENOUGH = 5


pytestmark = pytest.mark.usefixtures("editor_focused")


def click(desktop, x, y):
    move_to(desktop, x, y)
    desktop.xdotool("click", "1")


def is_ripple(rgb):
    return is_cyan(rgb) or is_magenta_or_pink(rgb)


def catch_effect(desktop, screen, point, radius, test, watch_also=None, tries=3):
    """Clicks at `point` and grabs the region around it until pixels that
    pass `test` show. Returns the grab that showed them and the grabs of
    `watch_also` (another region) taken from the click until the effect
    there was over. A loaded machine may miss a whole run between two
    grabs, so a miss is retried with a new click."""
    region = around(*point, radius)
    for _ in range(tries):
        click(desktop, *point)
        clicked = time.monotonic()
        seen, others = None, []
        while time.monotonic() - clicked < bound(1.0):
            shot = screen.grab(*region)
            if watch_also:
                others.append(screen.grab(*watch_also))
            if seen is None and shot.count(test) >= ENOUGH:
                seen = shot
            elif seen is not None and shot.count(not_desktop) == 0:
                break
        if seen is not None:
            return seen, others
        # Let a run that the grabs missed finish before clicking again.
        time.sleep(bound(0.6))
    raise AssertionError(f"no effect seen around {point} after {tries} clicks")


def test_click_plays_the_ripple_on_the_clicked_monitor_only(desktop, start_tovik, screen,
                                                            artefacts):
    app = start_presenting(start_tovik, desktop)
    x, y = CLICK
    other = around(x + MONITOR_WIDTH, y, 60)
    assert screen.grab(*around(x, y, 60)).count(not_desktop) == 0, "nothing before the click"

    seen, others = catch_effect(desktop, screen, CLICK, 60, is_ripple, watch_also=other)
    seen.save(artefacts / "ripple.png")
    hue = seen.where(is_ripple)
    assert all(abs(px - x) <= 60 and abs(py - y) <= 60 for px, py in hue)
    assert others, "the other monitor was never looked at"
    for shot in others:
        if shot.count(not_desktop):
            shot.save(artefacts / "other-monitor.png")
            raise AssertionError(f"the other monitor's board showed "
                                 f"{shot.colours(not_desktop)} at {x + MONITOR_WIDTH},{y}")

    # The run is over well within a second: only the desktop is left.
    screen.wait_for(around(x, y, 60), lambda s: s.count(not_desktop) == 0,
                    bound(1.0) - (time.monotonic() - seen.taken_at), "the ripple to go")
    assert app.lines("stderr") == []


# The hue each effect shows while it runs, and how far from the click it reaches.
EFFECTS = {
    "ripple": (is_ripple, 60),
    "firework": (is_magenta_or_pink, 75),
    "spiral": (is_magenta_or_pink, 110),
    "circleStroke": (is_green_or_cyan, 30),
    "rectStroke": (lambda rgb: is_magenta_or_pink(rgb) or is_green_or_cyan(rgb), 30),
}


@pytest.mark.parametrize("effect", list(EFFECTS))
def test_each_click_effect_shows_at_the_click_and_goes(desktop, start_tovik, profile, screen,
                                                       artefacts, effect):
    test, reach = EFFECTS[effect]
    write_settings(profile, {"mouse": {"enableClickEffect": True, "clickEffectType": effect,
                                       "scale": 1, "speed": 1}})
    start_presenting(start_tovik, desktop)

    seen, _ = catch_effect(desktop, screen, CLICK, reach + 10, test)
    seen.save(artefacts / f"{effect}.png")
    x, y = CLICK
    assert all(abs(px - x) <= reach and abs(py - y) <= reach for px, py in seen.where(test)), \
        f"{effect} drawn away from the click"
    # Every effect ends invisible (the longest, the spiral, runs 0.7 s).
    screen.wait_for(around(x, y, reach + 10), lambda s: s.count(not_desktop) == 0,
                    bound(1.5), f"{effect} to go")


def test_held_keys_show_in_a_bubble_on_every_board(desktop, start_tovik, screen, artefacts):
    start_presenting(start_tovik, desktop)
    regions = [bubble_region(m.x) for m in desktop.monitors()]
    for region in regions:
        assert shows_nothing(screen.grab(*region)), "a bubble before any key"

    desktop.xdotool("keydown", "shift", "keydown", "a")
    try:
        for n, region in enumerate(regions):
            shot = screen.wait_for(region, shows_bubble, bound(1.0), f"the bubble on board {n}")
            shot.save(artefacts / f"bubble-{n}.png")
    finally:
        desktop.xdotool("keyup", "a", "keyup", "shift")
    released = time.monotonic()

    # It fades out over half a second.
    for n, region in enumerate(regions):
        screen.wait_for(region, shows_nothing, bound(1.0) - (time.monotonic() - released),
                        f"the bubble on board {n} to fade out")


def toolbar_region(monitor_x):
    # The whiteboard's tool bar sits at the top centre.
    return monitor_x + MONITOR_WIDTH // 2 - 150, 20, 300, 20


def shows_toolbar(shot):
    return shot.count(is_white) >= 1000


def notice_region(monitor_x):
    # The middle of the notice's light blue box.
    return around(monitor_x + MONITOR_WIDTH - 24 - 150, 24 + 26, 20)


def notice_area(monitor_x):
    # The top right corner of a board, where the notice shows.
    return monitor_x + MONITOR_WIDTH - 360, 0, 360, 110


def near_box(shot, box, slack=3):
    """Whether the light blue pixels of the shot span the box (left, top,
    right, bottom), give or take `slack` pixels."""
    points = shot.where(is_light_blue)
    if not points:
        return False
    xs, ys = [x for x, _ in points], [y for _, y in points]
    found = (min(xs), min(ys), max(xs), max(ys))
    return all(abs(a - b) <= slack for a, b in zip(found, box))


def test_drawing_mode_takes_the_clicks_and_shows_the_notice(desktop, start_tovik, screen,
                                                           artefacts):
    second = desktop.monitors()[1]
    # A window of the user's under the second board, there before the boards.
    target = desktop.spawn_window("Window below", second.x + 300, 200, 900, 600, (200, 180, 40))
    try:
        app = start_presenting(start_tovik, desktop)
        spot = (second.x + 600, 500)

        click(desktop, *spot)
        wait_until(lambda: (1, *spot) in target.presses, bound(2.0),
                   "a click to pass through the board")

        toggle_drawing(app, desktop, 1)
        screen.wait_for(toolbar_region(second.x), shows_toolbar, bound(1.0),
                        "the tool bar of board 1")
        # Once grown to full size: 300x52, 24 px from the top and right edges.
        box = (second.x + MONITOR_WIDTH - 24 - 300, 24, second.x + MONITOR_WIDTH - 24 - 1, 75)
        notice = screen.wait_for(notice_area(second.x), lambda s: near_box(s, box), bound(1.0),
                                 "the notice at the top right of board 1")
        notice.save(artefacts / "notice.png")
        assert shows_nothing(screen.grab(*toolbar_region(0))), "board 0 left drawing mode alone"
        assert screen.grab(*notice_region(0)).count(is_light_blue) == 0, "a notice on board 0"

        pressed = len(target.presses)
        spot = (second.x + 640, 520)
        click(desktop, *spot)
        # The board took it: its own click plays the effect (the host's
        # relayed clicks are ignored in drawing mode).
        seen = screen.wait_for(around(*spot, 60), lambda s: s.count(is_ripple) >= ENOUGH,
                               bound(1.0), "the effect of a click on the drawing board")
        seen.save(artefacts / "click-on-drawing-board.png")
        time.sleep(0.2)
        assert target.presses[pressed:] == [], "a click went through the drawing board"

        # The notice leaves after 1.5 s.
        screen.wait_for(notice_region(second.x), lambda s: s.count(is_light_blue) == 0,
                        bound(2.5), "the notice to close")

        toggle_drawing(app, desktop, 1)
        screen.wait_for(toolbar_region(second.x), shows_nothing, bound(1.0),
                        "the tool bar to go")
        spot = (second.x + 680, 540)
        click(desktop, *spot)
        wait_until(lambda: (1, *spot) in target.presses, bound(2.0),
                   "a click to pass through the board again")
    finally:
        target.close()


def test_keys_typed_into_the_drawing_board_show_only_on_the_other_boards(
        desktop, start_tovik, screen, artefacts):
    app = start_presenting(start_tovik, desktop)
    first, second = desktop.monitors()
    move_to(desktop, second.x + 900, 700)
    toggle_drawing(app, desktop, 1)
    screen.wait_for(toolbar_region(second.x), shows_toolbar, bound(1.0), "the tool bar of board 1")

    desktop.xdotool("keydown", "shift", "keydown", "a")
    try:
        screen.wait_for(bubble_region(first.x), shows_bubble, bound(1.0), "the bubble on board 0")
        # Board 1 has had as long as board 0 to react, and a little more.
        time.sleep(0.2)
        drawing = screen.grab(*bubble_region(second.x))
        drawing.save(artefacts / "drawing-board-bubble-region.png")
        assert shows_nothing(drawing), "the drawing board echoed the keys typed into it"
    finally:
        desktop.xdotool("keyup", "a", "keyup", "shift")


# -- the notice among the page's layers ---------------------------------------------

def notice_box(monitor_x):
    """The notice at full size: left, top, right, bottom."""
    return (monitor_x + MONITOR_WIDTH - 24 - 300, 24, monitor_x + MONITOR_WIDTH - 24 - 1, 75)


def is_green(rgb):
    # The bubble colour of these tests, also half faded in over the notice.
    h, s, v = colorsys.rgb_to_hsv(*(c / 255 for c in rgb))
    return 95 <= h * 360 <= 145 and s >= 0.4 and v >= 0.5


def drag(desktop, start, end, steps=20):
    """A pen stroke: the left button down at `start` (where the pointer
    is), moved in steps to `end` and up there."""
    moves = []
    for k in range(1, steps + 1):
        moves += ["mousemove", str(start[0] + k * (end[0] - start[0]) // steps),
                  str(start[1] + k * (end[1] - start[1]) // steps)]
    desktop.xdotool("mousedown", "1", *moves, "mouseup", "1")


def notice_with(box, test):
    """Whether a grab of the notice's area shows the notice at full size and,
    inside its box, enough pixels that pass `test`."""
    left, top, right, bottom = box

    def shows(shot):
        if not near_box(shot, box):
            return False
        inside = [(x, y) for x, y in shot.where(test)
                  if left + 4 <= x <= right - 4 and top + 4 <= y <= bottom - 4]
        return len(inside) >= ENOUGH
    return shows


def test_a_click_effect_shows_over_the_notice(desktop, start_tovik, profile, screen, artefacts):
    # A slow ripple, so that it is still growing while the notice shows.
    write_settings(profile, {"mouse": {"enableClickEffect": True, "clickEffectType": "ripple",
                                       "scale": 1, "speed": 0.5}})
    app = start_presenting(start_tovik, desktop)
    second = desktop.monitors()[1]
    left, top, right, bottom = notice_box(second.x)
    # On the notice's text, clear of its close button.
    spot = (left + 120, (top + bottom) // 2)
    move_to(desktop, *spot)
    toggle_drawing(app, desktop, 1)
    screen.wait_for(notice_area(second.x), lambda s: near_box(s, notice_box(second.x)),
                    bound(1.0), "the notice at full size")

    desktop.xdotool("click", "1")
    shot = screen.wait_for(notice_area(second.x), notice_with(notice_box(second.x), is_ripple),
                           bound(1.0), "the ripple drawn over the notice")
    shot.save(artefacts / "ripple-over-notice.png")


def test_the_echo_bubble_shows_over_the_notice(desktop, start_tovik, profile, screen, artefacts):
    # The bubble moved from the bottom centre to the notice's place at the
    # top right: 817 px right and 914 px up, in 16 px units.
    write_settings(profile, {"keyboard": {"enableKeyboardEcho": True, "offsetX": 51,
                                          "offsetY": 57, "fgColor": "rgba(0,255,0,1)",
                                          "bgColor": "rgba(0,255,0,1)"}})
    app = start_presenting(start_tovik, desktop)
    second = desktop.monitors()[1]
    move_to(desktop, second.x + 900, 700)
    # In and out of drawing mode: the notice stays its 1.5 s, and a board
    # without the keyboard focus echoes the keys.
    toggle_drawing(app, desktop, 1)
    toggle_drawing(app, desktop, 1)
    desktop.xdotool("keydown", "a")
    try:
        shot = screen.wait_for(notice_area(second.x), notice_with(notice_box(second.x), is_green),
                               bound(1.0), "the bubble drawn over the notice")
        shot.save(artefacts / "bubble-over-notice.png")
    finally:
        desktop.xdotool("keyup", "a")


def test_a_stroke_away_from_the_notice_closes_it_and_still_draws(desktop, start_tovik, screen,
                                                                 artefacts):
    app = start_presenting(start_tovik, desktop)
    second = desktop.monitors()[1]
    start, end = (second.x + 600, 400), (second.x + 800, 500)
    move_to(desktop, *start)
    toggled = time.monotonic()
    toggle_drawing(app, desktop, 1)
    screen.wait_for(notice_region(second.x), lambda s: s.count(is_light_blue) > 0, bound(1.0),
                    "the notice")

    drag(desktop, start, end)
    # Closing by itself, it would still show 1.5 s after the toggle.
    left = 1.5 - (time.monotonic() - toggled)
    assert left > 0.3, "too slow to tell a dismissal from the notice's own timeout"
    screen.wait_for(notice_region(second.x), lambda s: s.count(is_light_blue) == 0, left,
                    "the notice to close on the click away from it")
    drawn = screen.wait_for((start[0] - 10, start[1] - 10, end[0] - start[0] + 21,
                             end[1] - start[1] + 21),
                            lambda s: s.count(is_red) >= 50, bound(1.0), "the stroke")
    drawn.save(artefacts / "stroke.png")


def test_a_stroke_plays_the_effect_where_the_button_comes_up(desktop, start_tovik, profile,
                                                            screen, artefacts):
    # The ripple's cyan outer ring tells the effect from the red stroke.
    write_settings(profile, {"mouse": {"enableClickEffect": True, "clickEffectType": "ripple",
                                       "scale": 1, "speed": 0.5}})
    app = start_presenting(start_tovik, desktop)
    second = desktop.monitors()[1]
    start, end = (second.x + 500, 500), (second.x + 900, 700)
    move_to(desktop, *start)
    toggle_drawing(app, desktop, 1)
    screen.wait_for(toolbar_region(second.x), shows_toolbar, bound(1.0), "the tool bar")

    pressed_at, released_at = around(*start, 60), around(*end, 60)
    drag(desktop, start, end)
    at_press, at_release = [], []
    began = time.monotonic()
    # The ripple runs about 0.8 s at half speed.
    while time.monotonic() - began < bound(1.5):
        at_press.append(screen.grab(*pressed_at))
        at_release.append(screen.grab(*released_at))
    seen = [s for s in at_release if s.count(is_cyan) >= ENOUGH]
    assert seen, "no effect where the button came up"
    seen[0].save(artefacts / "effect-at-release.png")
    for shot in at_press:
        if shot.count(is_cyan):
            shot.save(artefacts / "effect-at-press.png")
            raise AssertionError(f"an effect where the button went down: {shot.colours(is_cyan)}")


def hold_key_and_look(desktop, screen, regions, showing, what):
    """Holds a key and checks each board's bubble region: a bubble on the
    boards in `showing`, nothing on the others; then lets the bubble go."""
    desktop.xdotool("keydown", "a")
    try:
        for n in showing:
            screen.wait_for(regions[n], shows_bubble, bound(1.0), f"the bubble on board {n} {what}")
        # The shown bubble is painted; a board that echoes would have painted by now too.
        for n in set(range(len(regions))) - set(showing):
            assert shows_nothing(screen.grab(*regions[n])), f"a bubble on board {n} {what}"
    finally:
        desktop.xdotool("keyup", "a")
    for region in regions:
        screen.wait_for(region, shows_nothing, bound(1.5), "the bubble to fade out")


# The board that echoes with the pointer on monitor 1, then on monitor 0.
@pytest.mark.parametrize("which, boards", [("pointer", [1, 0]), ("primary", [0, 0])])
def test_the_echo_shows_on_the_named_monitor_only(desktop, start_tovik, profile, screen,
                                                   which, boards):
    write_settings(profile, {"keyboard": {"echoMonitors": which}})
    start_presenting(start_tovik, desktop)
    monitors = desktop.monitors()
    regions = [bubble_region(m.x) for m in monitors]
    for n, board in zip((1, 0), boards):
        move_to(desktop, monitors[n].x + 200, monitors[n].y + 200)
        hold_key_and_look(desktop, screen, regions, [board], f"with the pointer on monitor {n}")


# Super is a modifier like Control and Alt: alone it shows, also when only shortcuts echo.
@pytest.mark.parametrize("keyboard", [{}, {"onlyShortcuts": True}, {"labelStyle": "keycaps"}],
                         ids=["defaults", "only shortcuts", "keycaps"])
def test_super_alone_shows_on_every_board(desktop, start_tovik, profile, screen, keyboard):
    write_settings(profile, {"keyboard": keyboard})
    start_presenting(start_tovik, desktop)
    regions = [bubble_region(m.x) for m in desktop.monitors()]
    desktop.xdotool("keydown", "Super_L")
    try:
        for n, region in enumerate(regions):
            screen.wait_for(region, shows_bubble, bound(1.0), f"Super's bubble on board {n}")
    finally:
        desktop.xdotool("keyup", "Super_L")
