"""The break timer as a presenter sees it: started from its shortcut or the
tray on the monitor under the pointer, a large clock over the dimmed screen
that counts down each second, Up for a minute more, Space to pause, Escape to
end; the other monitor stays click-through meanwhile."""

import re
import time

import pytest

from boards import move_to, start_presenting, wait_ready, write_settings
from desktop import DESKTOP_COLOUR, wait_until
from screen import is_desktop, near
from tovikapp import STARTUP_TIMEOUT, bound
from tray import choose, wait_for_tray_icon

MONITOR_WIDTH, MONITOR_HEIGHT = 1920, 1080
# The desktop behind the timer's veil: a third of its colour, or thereabouts.
is_dimmed = near(tuple(round(c * (255 - 170) / 255) for c in DESKTOP_COLOUR), 12)
# Enough changed pixels for a digit that changed; antialiasing alone changes none.
DIGIT_CHANGE = 200
# The boards' own lines, where the timer says what it shows.
OVERLAY_LOG = {"QT_LOGGING_RULES": "tovik.overlay.info=true"}


def bright(rgb):
    return min(rgb) >= 200


def dimmed_clock(shot):
    # A paused or stopped clock is grey: digits there, none of them white.
    return shot.count(bright) == 0 and shot.count(lambda rgb: min(rgb) >= 100) > 500


pytestmark = pytest.mark.usefixtures("editor_focused")


def clock_region(monitor_x):
    # The middle of the monitor, where the clock's digits are.
    return monitor_x + MONITOR_WIDTH // 2 - 500, MONITOR_HEIGHT // 2 - 250, 1000, 400


def corner(monitor_x):
    # Clear of the desktop's windows and the tray.
    return monitor_x + 1500, 100


def wait_dimmed(screen, monitor_x, what):
    x, y = corner(monitor_x)
    screen.wait_for((x, y, 1, 1), lambda s: s.count(is_dimmed) == 1, bound(2.0), what)


def wait_desktop(screen, monitor_x, what):
    x, y = corner(monitor_x)
    screen.wait_for((x, y, 1, 1), lambda s: s.count(is_desktop) == 1, bound(2.0), what)


def line_matching(app, pattern, since, what):
    """The first line after `since` that `pattern` matches, as a match."""
    def found():
        return next((m for line in app.lines(since=since) if (m := re.fullmatch(pattern, line))),
                    None)
    return wait_until(found, bound(2.0), what)


def clock_line(app, what, since, paused=None):
    """The overlay's line for the timer on board 1 saying `what`, paused or
    running (either when None); returns the clock it names."""
    suffix = {None: "(, paused)?", True: ", paused", False: ""}[paused]
    pattern = rf"\[motion-board-1\] Break timer {what} (\d+:\d\d){suffix}"
    return line_matching(app, pattern, since, f"the timer's line {what!r}").group(1)


def minutes_of(clock):
    return int(clock.split(":")[0])


def test_the_shortcut_starts_the_timer_under_the_pointer_and_its_keys_steer_it(
        desktop, start_tovik, profile, screen, artefacts):
    write_settings(profile, {"language": "en-US",
                             "drawing": {"timerShortcut": "Ctrl+Alt+T", "timerMinutes": 3}})
    first, second = desktop.monitors()
    # A window of the user's under the first board.
    target = desktop.spawn_window("Window below", first.x + 300, 200, 900, 600, (200, 180, 40))
    try:
        app = start_presenting(start_tovik, desktop, OVERLAY_LOG)
        move_to(desktop, second.x + 900, 700)
        mark = app.mark()
        desktop.xdotool("key", "ctrl+alt+t")
        app.wait_for_line("Break timer on motion-board-1", bound(2.0), since=mark)
        assert clock_line(app, "started at", mark, paused=False) == "3:00"
        wait_dimmed(screen, second.x, "the second monitor dimmed")
        assert screen.grab(*corner(first.x), 1, 1).count(is_desktop) == 1, \
            "the first monitor dimmed too"

        # The digits change each second.
        before = screen.grab(*clock_region(second.x))
        before.save(artefacts / "clock-before.png")
        assert before.count(bright) > 1000, "no large clock"
        later = screen.wait_for(clock_region(second.x),
                                lambda s: s.differences(before) >= DIGIT_CHANGE, bound(2.0),
                                "the clock to count down")
        later.save(artefacts / "clock-later.png")

        # Up: a minute more.
        mark = app.mark()
        desktop.xdotool("key", "Up")
        assert minutes_of(clock_line(app, "set to", mark, paused=False)) == 3, \
            "Up did not add a minute"

        # Space: paused, the clock stays as it is for more than a second.
        mark = app.mark()
        desktop.xdotool("key", "space")
        clock_line(app, "set to", mark, paused=True)
        paused = screen.wait_for(clock_region(second.x), dimmed_clock, bound(1.0),
                                 "the paused clock dimmed")
        time.sleep(1.5)
        assert screen.grab(*clock_region(second.x)).same_as(paused), "the paused clock changed"

        # The first monitor stays click-through: a click there reaches the window below.
        spot = (first.x + 600, 500)
        move_to(desktop, *spot)
        desktop.xdotool("click", "1")
        wait_until(lambda: (1, *spot) in target.presses, bound(2.0),
                   "a click on the other monitor to pass through its board")
        # That window has the keyboard now; a click on the timer takes it back.
        mark = app.mark()
        desktop.xdotool("key", "Escape")
        time.sleep(bound(0.3))
        assert not [line for line in app.lines(since=mark) if "Break timer ended" in line]
        move_to(desktop, second.x + 900, 700)
        desktop.xdotool("click", "1")
        time.sleep(bound(0.3))
        mark = app.mark()
        desktop.xdotool("key", "Escape")
        clock_line(app, "ended at", mark)
        wait_desktop(screen, second.x, "the desktop back on the second monitor")
        assert screen.grab(*clock_region(second.x)).count(is_desktop) == 1000 * 400
    finally:
        target.close()


def test_the_tray_item_starts_the_timer_with_the_default_minutes_and_zero_pulses(
        desktop, start_tovik, screen, artefacts):
    app = start_tovik(OVERLAY_LOG)
    wait_ready(app, desktop)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    # With the settings window closed a while (Qt's late focus report).
    time.sleep(1.0)
    wait_for_tray_icon(desktop)
    mark = app.mark()
    choose(desktop, "break_timer")
    board = int(line_matching(app, r"Break timer on motion-board-(\d)", mark,
                              "the timer on a board").group(1))
    monitor = desktop.monitors()[board]
    app.wait_for_line(f"[motion-board-{board}] Break timer started at 10:00", bound(2.0),
                      since=mark)
    wait_dimmed(screen, monitor.x, "the pointer's monitor dimmed")
    other = desktop.monitors()[1 - board]
    assert screen.grab(*corner(other.x), 1, 1).count(is_desktop) == 1, "the other monitor dimmed"

    # Ten minutes fewer: zero, where the clock stays and pulses.
    mark = app.mark()
    desktop.xdotool("key", "--delay", "20", *["Down"] * 10)
    wait_until(lambda: "0:00" in [m.group(1) for line in app.lines(since=mark)
                                  if (m := re.fullmatch(rf"\[motion-board-{board}\] Break timer "
                                                        r"set to (\d+:\d\d)", line))],
               bound(2.0), "the clock at zero")
    first = screen.grab(*clock_region(monitor.x))
    first.save(artefacts / "zero.png")
    screen.wait_for(clock_region(monitor.x), lambda s: s.differences(first, 20) >= DIGIT_CHANGE,
                    bound(2.5), "the clock to pulse at zero")
    time.sleep(bound(1.0))
    wait_dimmed(screen, monitor.x, "the timer still shown at zero")
    desktop.xdotool("key", "Escape")
    wait_desktop(screen, monitor.x, "the desktop back")


def timer_window(desktop):
    windows = [info for info in (desktop.window_info(w) for w in desktop.find_windows("^Timer$"))
               if info is not None and info.viewable]
    return windows[0] if len(windows) == 1 else None


def test_the_timer_window_follows_the_timer_for_screen_sharing(desktop, start_tovik, profile,
                                                               screen, artefacts):
    write_settings(profile, {"language": "en-US",
                             "drawing": {"timerShortcut": "Ctrl+Alt+T", "timerMinutes": 5}})
    app = start_tovik(OVERLAY_LOG)
    wait_ready(app, desktop)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    time.sleep(1.0)  # the settings window's late focus report, as above
    wait_for_tray_icon(desktop)
    choose(desktop, "timer_window")
    window = wait_until(lambda: timer_window(desktop), bound(3.0), "the Timer window")
    assert not window.override_redirect, "the Timer window is no ordinary window"
    # The clock: inside the frame, above the time of day.
    region = (window.x + 20, window.y + 20, window.width - 40, int(window.height * 0.6) - 20)
    idle = screen.grab(*region)
    idle.save(artefacts / "timer-window-idle.png")

    # The timer on the monitor the window is not on, so that nothing covers it.
    monitors = desktop.monitors()
    other = next(m for m in monitors if not (m.x <= window.x < m.x + m.width))
    move_to(desktop, other.x + 900, 600)
    mark = app.mark()
    desktop.xdotool("key", "ctrl+alt+t")
    app.wait_for_line(f"Break timer on motion-board-{monitors.index(other)}", bound(2.0),
                      since=mark)
    first = screen.wait_for(region, lambda s: s.differences(idle) >= DIGIT_CHANGE, bound(2.0),
                            "the Timer window to show the timer")
    first.save(artefacts / "timer-window-running.png")
    screen.wait_for(region, lambda s: s.differences(first) >= DIGIT_CHANGE // 4, bound(2.0),
                    "the Timer window to count down")

    # The timer's keys typed into the Timer window steer the board's timer.
    # (Clicked below the clock, whose pixels the click's effect would change.)
    board = monitors.index(other)
    desktop.xdotool("mousemove", str(window.x + window.width // 2),
                    str(window.y + window.height - 12), "click", "1")
    mark = app.mark()
    desktop.xdotool("key", "Up")
    more = line_matching(app, rf"\[motion-board-{board}\] Break timer set to (\d+):\d\d", mark,
                         "a minute more from the Timer window")
    assert int(more.group(1)) == 5, more.group(0)  # 4:5x and a minute
    mark = app.mark()
    desktop.xdotool("key", "space")
    line_matching(app, rf"\[motion-board-{board}\] Break timer set to \d+:\d\d, paused", mark,
                  "the pause from the Timer window")

    # Ended from the Timer window: it holds the last time.
    desktop.xdotool("key", "Escape")
    wait_desktop(screen, other.x, "the timer ended")
    held = screen.wait_for(region, dimmed_clock, bound(1.0), "the stopped clock dimmed")
    time.sleep(1.5)
    assert screen.grab(*region).same_as(held), "the Timer window went on after the end"
