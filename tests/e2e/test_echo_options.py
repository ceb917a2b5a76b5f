"""The echo's options, each set in the settings file before Tovik starts:
key caps, shortcuts only, the history of recent chords and its time, and the
mouse wheel. Each changes what the boards draw (the bubble's pixels) and
what the bubble says.

The bubble's text is read from each board's own key line
(`[motion-board-N] Echo bubble: "<text>"`), written only with the key-name
switch TOVIK_LOG_KEYS=1 and the tovik.keys.debug rule."""

import time

import pytest

from boards import move_to, start_presenting, write_settings
from screen import near, not_desktop
from tovikapp import bound

MONITOR_WIDTH, MONITOR_HEIGHT = 1920, 1080
BOARD = "motion-board-0"
ECHO_LOG = {"QT_LOGGING_RULES": "tovik.keys.debug=true;tovik.bus.debug=true",
            "TOVIK_LOG_KEYS": "1"}
TIMES = "\u00d7"

pytestmark = pytest.mark.usefixtures("editor_focused")

bubble_background = near((16, 48, 80), 14)


def bubble_region(monitor_x=0, width=301):
    # The row's bottom is 80 px above the bottom edge, its centre 32 px left
    # of the monitor's centre.
    cx = monitor_x + MONITOR_WIDTH // 2 - 32
    return cx - width // 2, MONITOR_HEIGHT - 80 - 70, width, 70


def shows_bubble(shot):
    return shot.count(bubble_background) >= 2000


def shows_nothing(shot):
    return shot.count(not_desktop) == 0


def echo_line(text: str) -> str:
    return f'[{BOARD}] Echo bubble: "{text}"'


def echo_texts(app, since: int) -> list[str]:
    prefix = f"[{BOARD}] Echo bubble: "
    return [line[len(prefix):].strip('"') for line in app.lines("stdout", since)
            if line.startswith(prefix)]


def present(start_tovik, desktop, profile, keyboard: dict):
    write_settings(profile, {"language": "en-US", "keyboard": keyboard})
    return start_presenting(start_tovik, desktop, ECHO_LOG)


# A key no test is about, with its own bubble line: the lines before it are
# all that the keys before it caused.
def fence(app, desktop, since: int) -> None:
    desktop.xdotool("key", "F9")
    app.wait_for_line('event key-press -> all: {"key":"F9"}', bound(5.0), since=since)


@pytest.mark.parametrize("keyboard, text", [
    ({}, "[ Ctrl+KeyC ]"),
    ({"labelStyle": "keycaps"}, "[ Ctrl+C ]"),
], ids=["names", "keycaps"])
def test_label_style_names_the_keys(desktop, start_tovik, profile, screen, artefacts,
                                    keyboard, text):
    app = present(start_tovik, desktop, profile, keyboard)
    mark = app.mark()
    desktop.xdotool("keydown", "Control_L", "keydown", "c")
    try:
        app.wait_for_line(echo_line(text), bound(3.0), since=mark)
        shot = screen.wait_for(bubble_region(), shows_bubble, bound(1.0), "the bubble")
        shot.save(artefacts / "chord.png")
    finally:
        desktop.xdotool("keyup", "c", "keyup", "Control_L")


@pytest.mark.parametrize("only_shortcuts", [False, True], ids=["every-key", "only-shortcuts"])
def test_only_shortcuts_hides_plain_typing(desktop, start_tovik, profile, screen, artefacts,
                                           only_shortcuts):
    app = present(start_tovik, desktop, profile, {"onlyShortcuts": only_shortcuts})
    mark = app.mark()
    desktop.xdotool("keydown", "h")
    try:
        app.wait_for_line('event key-press -> all: {"key":"KeyH"}', bound(5.0), since=mark)
        if only_shortcuts:
            # Given the time the bubble takes to come, nothing came.
            time.sleep(bound(0.7))
            shot = screen.grab(*bubble_region())
            shot.save(artefacts / "plain-key.png")
            assert shows_nothing(shot), "a plain key was echoed"
        else:
            screen.wait_for(bubble_region(), shows_bubble, bound(1.0), "the bubble of KeyH")
    finally:
        desktop.xdotool("keyup", "h")
    # The release's empty text may still be on its way.
    shown = [text for text in echo_texts(app, mark) if text]
    assert shown == ([] if only_shortcuts else ["[ KeyH ]"])

    mark = app.mark()
    desktop.xdotool("keydown", "Control_L", "keydown", "c")
    try:
        app.wait_for_line(echo_line("[ Ctrl+KeyC ]"), bound(3.0), since=mark)
        screen.wait_for(bubble_region(), shows_bubble, bound(1.0), "the bubble of Ctrl+C")
    finally:
        desktop.xdotool("keyup", "c", "keyup", "Control_L")


HISTORY_SECONDS = 3


def test_history_keeps_recent_chords_until_its_time_is_up(desktop, start_tovik, profile, screen,
                                                          artefacts):
    app = present(start_tovik, desktop, profile,
                  {"echoStyle": "history", "historySeconds": HISTORY_SECONDS})
    mark = app.mark()
    desktop.xdotool("key", "ctrl+c", "ctrl+v", "a", "a")
    before_last = time.monotonic()
    desktop.xdotool("key", "a")
    text = f"Ctrl+KeyC  Ctrl+KeyV  KeyA {TIMES}3"
    app.wait_for_line(echo_line(text), bound(3.0), since=mark)
    # Every key is up, and the line stays: wider than a held key's bubble.
    shot = screen.wait_for(bubble_region(width=601), shows_bubble, bound(1.0), "the history")
    shot.save(artefacts / "history.png")

    gone = app.wait_for_line(echo_line(""), HISTORY_SECONDS + bound(2.0), since=mark)
    assert gone.time - before_last >= HISTORY_SECONDS, "the history ended before its time"
    # The text went with the same fade as the bubble's.
    screen.wait_for(bubble_region(width=601), shows_nothing, bound(1.5), "the history to fade")
    assert echo_texts(app, mark)[-2:] == [text, ""]


@pytest.mark.parametrize("keyboard, shown", [
    ({"enableWheelEcho": True}, True),
    ({}, False),
    ({"enableWheelEcho": True, "enableClickEcho": False}, False),
], ids=["wheel-echo", "default", "without-click-echo"])
def test_the_wheel_shows_only_when_asked_for(desktop, start_tovik, profile, screen, artefacts,
                                             keyboard, shown):
    app = present(start_tovik, desktop, profile, keyboard)
    # Over the user's window: on the bare desktop the window manager takes
    # the wheel for switching desktops.
    move_to(desktop, 200, 140)
    mark = app.mark()
    desktop.xdotool("click", "5")
    if shown:
        app.wait_for_line(echo_line("[ Scroll \u2193 ]"), bound(3.0), since=mark)
        shot = screen.wait_for(bubble_region(), shows_bubble, bound(1.0), "the scroll bubble")
        shot.save(artefacts / "scroll.png")
        # Shown for 0.6 s after the notch, then faded.
        app.wait_for_line(echo_line(""), bound(3.0), since=mark)
        screen.wait_for(bubble_region(), shows_nothing, bound(1.5), "the scroll bubble to go")
    fence(app, desktop, mark)
    wheel_events = [line for line in app.lines("stdout", mark)
                    if line.startswith("event mouse-wheel")]
    assert wheel_events == (['event mouse-wheel -> all: {"direction":"down"}'] if shown else [])
    assert ("Scroll \u2193" in " ".join(echo_texts(app, mark))) == shown
