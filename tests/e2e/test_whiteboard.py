"""The drawing sheet of a board in drawing mode: a red pen stroke on the
board under the pointer only, hidden with click-through and back with
drawing mode, cleared with Alt+Q and Enter, restored with Ctrl+Z; the
sheet's help in the stored language; and Escape, which closes the help, then
leaves drawing mode as the shortcut does."""

import time

import pytest

from boards import move_to, start_presenting, toggle_drawing, write_settings
from desktop import wait_until
from screen import around, is_red, is_white, not_desktop
from tovikapp import bound

MONITOR_WIDTH = 1920


pytestmark = pytest.mark.usefixtures("editor_focused")


def toolbar_region(monitor_x):
    # The sheet's tool bar sits at the top centre.
    return monitor_x + MONITOR_WIDTH // 2 - 150, 20, 300, 20


def shows_toolbar(shot):
    return shot.count(is_white) >= 1000


def enter_drawing(app, desktop, screen, monitor_x):
    toggle_drawing(app, desktop, 1 if monitor_x else 0)
    screen.wait_for(toolbar_region(monitor_x), shows_toolbar, bound(1.0), "the tool bar")


def leave_drawing(app, desktop, screen, monitor_x):
    toggle_drawing(app, desktop, 1 if monitor_x else 0)
    screen.wait_for(toolbar_region(monitor_x), lambda s: s.count(not_desktop) == 0, bound(1.0),
                    "the tool bar to go")


# The stroke: across the user's window on the second monitor, clear of the
# tool bar and of the dialogs in the middle of the board.
START, END = (2100, 300), (2500, 500)
SAMPLES = (0.1, 0.3, 0.5, 0.7, 0.9)


def along(t, dx=0):
    return round(START[0] + t * (END[0] - START[0])) + dx, round(START[1] + t * (END[1] - START[1]))


def stroke_box(dx=0):
    """The region around the whole stroke, shifted by dx."""
    return START[0] - 40 + dx, START[1] - 40, END[0] - START[0] + 81, END[1] - START[1] + 81


def red_along(shot, dx=0):
    """How many of the sample points have red within a few pixels."""
    hits = 0
    for t in SAMPLES:
        x, y = along(t, dx)
        if any(is_red(shot.rgb(px, py))
               for px in range(x - 4, x + 5) for py in range(y - 4, y + 5)):
            hits += 1
    return hits


def line_shown(shot):
    return red_along(shot) == len(SAMPLES)


def sheet_empty(shot):
    return shot.count(is_red) == 0


def draw_stroke(desktop, steps=50):
    moves = []
    for k in range(1, steps + 1):
        x, y = along(k / steps)
        moves += ["mousemove", str(x), str(y)]
    desktop.xdotool("mousemove", *map(str, START), "mousedown", "1", *moves, "mouseup", "1")


def test_a_stroke_stays_on_its_board_through_mode_switches_clear_and_undo(
        desktop, start_tovik, screen, artefacts):
    # A window of the user's under the stroke, there before the boards.
    target = desktop.spawn_window("Window below", 2000, 150, 800, 500, (200, 180, 40))
    try:
        app = start_presenting(start_tovik, desktop)
        box = stroke_box()
        assert sheet_empty(screen.grab(*box))
        move_to(desktop, *START)
        enter_drawing(app, desktop, screen, MONITOR_WIDTH)

        draw_stroke(desktop)
        drawn = screen.wait_for(box, line_shown, bound(1.0), "a red line along the stroke")
        drawn.save(artefacts / "1-drawn.png")
        desktop.screenshot(artefacts / "1-drawn-desktop.png")
        # Nowhere on the other board, at the same place of its monitor.
        other = screen.grab(*stroke_box(-MONITOR_WIDTH))
        assert sheet_empty(other), f"red on board 0: {other.colours(is_red)}"

        # Click-through again: the stroke is hidden and clicks reach the window.
        leave_drawing(app, desktop, screen, MONITOR_WIDTH)
        hidden = screen.wait_for(box, sheet_empty, bound(1.0), "the stroke to be hidden")
        hidden.save(artefacts / "2-hidden.png")
        middle = along(0.5)
        move_to(desktop, *middle)
        desktop.xdotool("click", "1")
        wait_until(lambda: (1, *middle) in target.presses, bound(2.0),
                   "the click on the hidden stroke to reach the window below")

        # Drawing mode once more: the stroke is back as it was.
        enter_drawing(app, desktop, screen, MONITOR_WIDTH)
        screen.wait_for(box, line_shown, bound(1.0), "the stroke to come back").save(
            artefacts / "3-back.png")

        # Alt+Q asks first (a card in the middle of the board); Enter clears.
        centre = around(MONITOR_WIDTH + MONITOR_WIDTH // 2, 540, 40)
        desktop.xdotool("key", "alt+q")
        screen.wait_for(centre, lambda s: s.count(is_white) >= 3000, bound(1.0),
                        "the question before clearing")
        screen.wait_for(box, line_shown, bound(1.0), "the stroke to stay until the answer")
        desktop.xdotool("key", "Return")
        screen.wait_for(box, sheet_empty, bound(1.0), "the sheet to be cleared").save(
            artefacts / "4-cleared.png")
        screen.wait_for(centre, lambda s: s.count(is_white) == 0, bound(1.0),
                        "the question to close")

        desktop.xdotool("key", "ctrl+z")
        screen.wait_for(box, line_shown, bound(1.0), "the stroke to come back on undo").save(
            artefacts / "5-undone.png")
    finally:
        target.close()


HELP_CARD = (MONITOR_WIDTH + MONITOR_WIDTH // 2 - 320, 540 - 220, 640, 440)


def help_view(start_tovik, desktop, profile, screen, language, artefacts):
    """What the sheet's help ("?") shows with `language` stored."""
    write_settings(profile, {"language": language})
    app = start_presenting(start_tovik, desktop, name=f"tovik-{language}")
    move_to(desktop, MONITOR_WIDTH + 1500, 900)
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    desktop.xdotool("key", "shift+slash")
    centre = around(MONITOR_WIDTH + MONITOR_WIDTH // 2, 540, 40)
    screen.wait_for(centre, lambda s: s.count(is_white) >= 2000, bound(1.0), "the help view")
    # Settled: two grabs in a row alike.
    previous = screen.grab(*HELP_CARD)
    deadline = time.monotonic() + bound(1.0)
    while True:
        shot = screen.grab(*HELP_CARD)
        if shot.same_as(previous) or time.monotonic() > deadline:
            break
        previous = shot
    shot.save(artefacts / f"help-{language}.png")
    app.stop()
    return shot


def test_the_help_speaks_the_stored_language(desktop, start_tovik, profile, screen, artefacts):
    german = help_view(start_tovik, desktop, profile, screen, "de-DE", artefacts)
    english = help_view(start_tovik, desktop, profile, screen, "en-US", artefacts)
    for shot in (german, english):
        assert shot.count(is_white) >= shot.width * shot.height // 3, "no help card"
    # Other words: a good share of the card's pixels differ.
    differing = german.differences(english)
    assert differing >= german.width * german.height // 50, \
        f"the German help looks like the English one ({differing} pixels differ)"


TOGGLE_LINES = ["切换绘图模式", "Mouse position: ({x}, {y})", "Mouse is on monitor {n}",
                "Toggling window: motion-board-{n}"]


def toggle_lines(app, since, point, n):
    expected = [template.format(x=point[0], y=point[1], n=n) for template in TOGGLE_LINES]
    return [line for line in app.lines(since=since) if line in expected], expected


def test_escape_closes_the_help_first_then_leaves_drawing_as_the_shortcut_does(
        desktop, start_tovik, screen):
    app = start_presenting(start_tovik, desktop)
    point = (MONITOR_WIDTH + 1500, 900)
    move_to(desktop, *point)
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)

    # The help is open: Escape closes it and the sheet stays.
    desktop.xdotool("key", "shift+slash")
    centre = around(MONITOR_WIDTH + MONITOR_WIDTH // 2, 540, 40)
    screen.wait_for(centre, lambda s: s.count(is_white) >= 2000, bound(1.0), "the help view")
    mark = app.mark()
    desktop.xdotool("key", "Escape")
    screen.wait_for(centre, lambda s: s.count(is_white) < 100, bound(1.0), "the help to close")
    assert shows_toolbar(screen.grab(*toolbar_region(MONITOR_WIDTH)))
    assert not any(line.startswith("Toggling window") for line in app.lines(since=mark))

    # Nothing open: Escape leaves drawing mode on this board, with the
    # shortcut's lines in the shortcut's order.
    mark = app.mark()
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    lines, expected = toggle_lines(app, mark, point, 1)
    assert lines == expected
    screen.wait_for(toolbar_region(MONITOR_WIDTH), lambda s: s.count(not_desktop) == 0,
                    bound(1.0), "the tool bar to go")
    # Click-through again: the shortcut opens the sheet as before.
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    assert app.running()
