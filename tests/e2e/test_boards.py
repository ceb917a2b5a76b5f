"""Motion boards: one transparent, click-through board over every monitor,
kept in step with the monitor list."""

import re
import time

from boards import REFRESH_LOG, board, wait_for_board, wait_started
from desktop import pixel, wait_until
from tovikapp import STARTUP_TIMEOUT, bound

# The host reconciles the boards with the monitors every 1.5 s.
REFRESH_PERIOD = 1.5


def creation_line(n, monitor):
    return (f"Creating window for monitor {n}: position=PhysicalPosition {{ x: {monitor.x}, "
            f"y: {monitor.y} }}, size=PhysicalSize {{ width: {monitor.width}, "
            f"height: {monitor.height} }}")


def assert_on_monitor(info, monitor):
    assert info is not None, f"no board on {monitor}"
    assert (info.x, info.y, info.width, info.height) == (
        monitor.x, monitor.y, monitor.width, monitor.height), info


def test_one_board_per_monitor_at_start(desktop, start_tovik):
    app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
    created = app.wait_for_line("Window motion-board-1 created successfully", STARTUP_TIMEOUT)
    found = app.wait_for_line("Found 2 monitors and 2 existing windows", bound(2.0))
    app.wait_for_line("Motion boards refresh completed", bound(2.0))
    # The refresh timer's first tick comes at once, not a period later.
    assert found.time - created.time < bound(1.0)

    monitors = desktop.monitors()
    out = app.lines()
    first_pass = out.index("Refreshing motion boards...")
    assert out[:first_pass] == [
        creation_line(0, monitors[0]), "Window motion-board-0 created successfully",
        creation_line(1, monitors[1]), "Window motion-board-1 created successfully"]
    for n, monitor in enumerate(monitors):
        info = wait_for_board(desktop, n, bound(2.0))
        assert_on_monitor(info, monitor)
        assert info.override_redirect, "a board must bypass the window manager"
    assert board(desktop, 2) is None
    assert app.lines("stderr") == []


def test_refresh_keeps_boards_in_place(desktop, start_tovik):
    app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
    wait_started(app, desktop)
    mark = app.mark()
    # The next timer pass, then the boards as it left them.
    app.wait_for_line("Motion boards refresh completed", bound(REFRESH_PERIOD + 0.5), since=mark)
    assert app.lines(since=mark)[:7] == [
        "Refreshing motion boards...",
        "Found 2 monitors and 2 existing windows",
        "Window motion-board-0 already exists",
        "Resetting window motion-board-0 position and size",
        "Window motion-board-1 already exists",
        "Resetting window motion-board-1 position and size",
        "Motion boards refresh completed",
    ]
    for n, monitor in enumerate(desktop.monitors()):
        assert_on_monitor(board(desktop, n), monitor)


def test_removed_monitor_loses_its_board_and_gets_it_back(desktop, start_tovik):
    app = start_tovik()
    wait_started(app, desktop)
    mon_a, mon_b = desktop.monitors()

    mark = app.mark()
    removed_at = time.monotonic()
    desktop.remove_monitor(mon_b.name)
    app.wait_for_line("Closing extra window: motion-board-1", bound(REFRESH_PERIOD), since=mark)
    wait_until(lambda: board(desktop, 1) is None,
               bound(REFRESH_PERIOD) - (time.monotonic() - removed_at), "board 1 to go away")
    assert "Found 1 monitors and 2 existing windows" in app.lines(since=mark)
    assert_on_monitor(board(desktop, 0), mon_a)

    mark = app.mark()
    desktop.add_monitor(mon_b)
    app.wait_for_line("Creating missing window: motion-board-1", bound(REFRESH_PERIOD),
                      since=mark)
    app.wait_for_line(creation_line(1, mon_b), bound(1.0), since=mark)
    assert_on_monitor(wait_for_board(desktop, 1, bound(REFRESH_PERIOD)), mon_b)
    assert_on_monitor(board(desktop, 0), mon_a)


# Every line a refresh pass may write, creation lines apart.
PASS_LINE = re.compile(r"^(Refreshing motion boards\.\.\.|Found \d+ monitors and \d+ existing "
                       r"windows|Window motion-board-\d+ already exists|Resetting window "
                       r"motion-board-\d+ position and size|Closing extra window: .*|Creating "
                       r"missing window: .*|Motion boards refresh completed)$")


def test_idle_refresh_passes_write_nothing(desktop, start_tovik):
    app = start_tovik()
    wait_started(app, desktop)
    # Three timer passes and more; none of them finds anything to change,
    # nor did the first one, right after the boards were made.
    time.sleep(5.0)
    assert app.running()
    assert [line for line in app.lines(None) if PASS_LINE.match(line)] == []


def test_a_pass_that_closes_a_board_is_logged_in_full(desktop, start_tovik):
    app = start_tovik()
    wait_started(app, desktop)
    mon_b = desktop.monitors()[1]

    mark = app.mark()
    desktop.remove_monitor(mon_b.name)
    app.wait_for_line("Motion boards refresh completed", bound(REFRESH_PERIOD), since=mark)
    assert app.lines(since=mark)[:6] == [
        "Refreshing motion boards...",
        "Found 1 monitors and 2 existing windows",
        "Closing extra window: motion-board-1",
        "Window motion-board-0 already exists",
        "Resetting window motion-board-0 position and size",
        "Motion boards refresh completed",
    ]
    wait_until(lambda: board(desktop, 1) is None, bound(REFRESH_PERIOD), "board 1 to go away")


def test_three_monitors_down_to_two(desktop3, start_tovik):
    app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG}, on=desktop3)
    wait_started(app, desktop3, 3)
    assert "Found 3 monitors and 3 existing windows" in app.lines()
    monitors = desktop3.monitors()

    mark = app.mark()
    desktop3.remove_monitor(monitors[2].name)
    app.wait_for_line("Closing extra window: motion-board-2", bound(REFRESH_PERIOD), since=mark)
    assert "Found 2 monitors and 3 existing windows" in app.lines(since=mark)
    wait_until(lambda: board(desktop3, 2) is None, bound(REFRESH_PERIOD), "board 2 to go away")
    later = app.lines(since=mark)
    assert "Closing extra window: motion-board-0" not in later
    assert "Closing extra window: motion-board-1" not in later
    for n in (0, 1):
        assert_on_monitor(board(desktop3, n), monitors[n])


def test_desktop_shows_through_and_clicks_pass(desktop, start_tovik, artefacts):
    # A window of the user's on each monitor, below the boards that come later.
    targets = []
    for n, monitor in enumerate(desktop.monitors()):
        colour = (200, 60 + 80 * n, 40)
        x, y = monitor.x + monitor.width - 400, monitor.y + monitor.height - 300
        targets.append(desktop.spawn_window(f"Click target {n}", x, y, 200, 150, colour))
    try:
        app = start_tovik()
        boards = wait_started(app, desktop)
        board_ids = {info.id for info in boards}

        order = desktop.stacking_order()
        for info, target in zip(boards, targets):
            assert order.index(info.id) > order.index(desktop.toplevel_of(target.id)), \
                "the board must lie above the user's window"

        shot = desktop.screenshot(artefacts / "boards.png")
        for n, monitor in enumerate(desktop.monitors()):
            free = desktop.uncovered_point(monitor, ignore=board_ids)
            assert pixel(shot, *free) == desktop.colour, f"desktop under board {n} at {free}"
            target = desktop.window_info(targets[n].id)
            centre = (target.x + target.width // 2, target.y + target.height // 2)
            assert pixel(shot, *centre) == (200, 60 + 80 * n, 40), f"window under board {n}"

        for n, target in enumerate(targets):
            info = desktop.window_info(target.id)
            cx, cy = info.x + info.width // 2, info.y + info.height // 2
            desktop.xdotool("mousemove", str(cx), str(cy), "click", "1")
            wait_until(lambda: (1, cx, cy) in target.presses, 5.0,
                       f"the click at {cx},{cy} to reach the window under board {n}")
    finally:
        for target in targets:
            target.close()
