"""The "keycaps" label style draws keys: each key of a chord a rounded cap
(a solid border in the text colour round a faint face of it) with its legend,
the modifiers in the words of the interface language's keyboards, and a mouse
button as a small mouse whose pressed button is filled. The names style
draws no caps.

The bubble's text is read from each board's own key line
(`[motion-board-N] Echo bubble: "<text>"`), written only with the key-name
switch TOVIK_LOG_KEYS=1 and the tovik.keys.debug rule."""

import pytest

from boards import move_to, start_presenting, write_settings
from screen import near
from test_echo_options import (ECHO_LOG, MONITOR_HEIGHT, TIMES, bubble_background, bubble_region,
                               echo_line, shows_bubble)
from tovikapp import bound

pytestmark = pytest.mark.usefixtures("editor_focused")

# The default colours over the test desktop: the text rgb(190,255,255), the
# bubble black at half alpha, a cap's face the text colour at a fifth of that.
cap_border = near((190, 255, 255), 12)
cap_face = near((51, 89, 115), 10)
# A cap's face spans its width but for the border: a run this long is a cap's,
# never a legend's antialiased edge.
FACE_RUN = 40
# Wide enough for a line of chords.
REGION = bubble_region(width=801)


def present(start_tovik, desktop, profile, language: str, keyboard: dict):
    write_settings(profile, {"language": language, "keyboard": keyboard})
    return start_presenting(start_tovik, desktop, ECHO_LOG)


def caps_in_row(shot, y: int) -> int:
    """The caps one row of pixels crosses: runs of face colour at least
    FACE_RUN long whose ends meet a border, with the bubble's background
    beyond it (a legend's stroke has more face beyond it)."""
    caps, x = 0, shot.x
    right = shot.x + shot.width

    def edge(xs) -> bool:
        colours = [shot.rgb(b, y) for b in xs if shot.x <= b < right]
        return (any(cap_border(c) for c in colours[:3]) and
                any(bubble_background(c) for c in colours[2:6]))

    while x < right:
        if not cap_face(shot.rgb(x, y)):
            x += 1
            continue
        start = x
        while x < right and cap_face(shot.rgb(x, y)):
            x += 1
        if (x - start >= FACE_RUN and edge(range(start - 1, start - 7, -1)) and
                edge(range(x, x + 6))):
            caps += 1
    return caps


def cap_count(shot) -> int:
    return max(caps_in_row(shot, y) for y in range(shot.y, shot.y + shot.height))


def hold(desktop, keys):
    desktop.xdotool(*[part for key in keys for part in ("keydown", key)])


def let_go(desktop, keys):
    desktop.xdotool(*[part for key in reversed(keys) for part in ("keyup", key)])


def scaled_region(scale: float):
    """REGION for a bubble drawn `scale` times as large about its centre,
    which lies 38 px above the row's bottom."""
    x, _, width, _ = REGION
    centre = MONITOR_HEIGHT - 80 - 38
    return x, int(centre - 40 * scale), width, int(80 * scale)


@pytest.mark.parametrize("style, scale, keys, text, caps", [
    ("names", 1, ["Control_L", "c"], "[ Ctrl+KeyC ]", 0),
    ("keycaps", 1, ["Control_L", "c"], "[ Ctrl+C ]", 2),
    ("keycaps", 1, ["a"], "[ A ]", 1),
    ("keycaps", 1, ["Shift_L", "a"], "[ Shift+A ]", 2),
    ("keycaps", 1, ["Control_L", "Alt_L", "Delete"], "[ Ctrl+Alt+Del ]", 3),
    ("keycaps", 2, ["Control_L", "c"], "[ Ctrl+C ]", 2),
], ids=["names", "chord", "lower-case", "upper-case", "three", "scaled"])
def test_keycaps_draw_a_cap_for_each_key(desktop, start_tovik, profile, screen, artefacts,
                                         style, scale, keys, text, caps):
    app = present(start_tovik, desktop, profile, "en-US", {"labelStyle": style, "scale": scale})
    region = scaled_region(scale)
    mark = app.mark()
    hold(desktop, keys)
    try:
        app.wait_for_line(echo_line(text), bound(3.0), since=mark)
        # Faded in: the bubble's own colour shows.
        shot = screen.wait_for(region, shows_bubble, bound(1.0), "the bubble")
        if caps:
            shot = screen.wait_for(region, lambda s: cap_count(s) == caps,
                                   bound(1.0), f"{caps} caps")
        shot.save(artefacts / "caps.png")
        assert cap_count(shot) == caps
    finally:
        let_go(desktop, keys)


@pytest.mark.parametrize("language, keys, text", [
    ("de-DE", ["Control_L", "c"], "[ Strg+C ]"),
    ("de-DE", ["Shift_L", "a"], "[ Umschalt+A ]"),
    ("fr-FR", ["Shift_L", "a"], "[ Maj+A ]"),
    ("es-ES", ["Shift_R", "a"], "[ May\u00fas+A ]"),
    ("ja-JP", ["Control_R", "c"], "[ Ctrl+C ]"),
], ids=["de-ctrl", "de-shift", "fr-shift", "es-shift", "ja-ctrl"])
def test_modifiers_in_the_keyboards_words(desktop, start_tovik, profile, screen, artefacts,
                                          language, keys, text):
    app = present(start_tovik, desktop, profile, language, {"labelStyle": "keycaps"})
    mark = app.mark()
    hold(desktop, keys)
    try:
        app.wait_for_line(echo_line(text), bound(3.0), since=mark)
        shot = screen.wait_for(REGION, lambda s: cap_count(s) == 2, bound(1.5),
                               "two caps")
        shot.save(artefacts / "caps.png")
    finally:
        let_go(desktop, keys)


def test_history_draws_each_chord_as_caps(desktop, start_tovik, profile, screen, artefacts):
    app = present(start_tovik, desktop, profile, "de-DE",
                  {"labelStyle": "keycaps", "echoStyle": "history"})
    mark = app.mark()
    desktop.xdotool("key", "ctrl+c", "ctrl+v", "a", "a", "a")
    app.wait_for_line(echo_line(f"Strg+C  Strg+V  A {TIMES}3"), bound(3.0), since=mark)
    # Every key is up and the line stays: two caps for each chord, one for A.
    shot = screen.wait_for(REGION, lambda s: cap_count(s) == 5, bound(1.5), "five caps")
    shot.save(artefacts / "history.png")


def mouse_halves(shot):
    """Solid text-colour pixels in the left and right halves of the top
    third of what the bubble draws in the text colour, and in its bottom
    half."""
    solid = shot.where(cap_border)
    assert solid, "nothing in the text colour"
    xs = [x for x, _ in solid]
    ys = [y for _, y in solid]
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    middle_x = (left + right) / 2
    buttons_end = top + (bottom - top) / 3
    palm_start = top + (bottom - top) / 2
    upper = [(x, y) for x, y in solid if y < buttons_end]
    return (sum(1 for x, _ in upper if x < middle_x - 2),
            sum(1 for x, _ in upper if x > middle_x + 2),
            sum(1 for _, y in solid if y > palm_start))


@pytest.mark.parametrize("button, pressed", [("1", "left"), ("3", "right")])
def test_a_click_shows_a_mouse_with_its_button_filled(desktop, start_tovik, profile, screen,
                                                      artefacts, button, pressed):
    app = present(start_tovik, desktop, profile, "en-US", {"labelStyle": "keycaps"})
    # Over the user's window, far from the bubble and its ripple.
    move_to(desktop, 200, 140)
    mark = app.mark()
    desktop.xdotool("mousedown", button)
    try:
        label = {"1": "LClick", "3": "RClick"}[button]
        app.wait_for_line(echo_line(f"[ {label} ]"), bound(3.0), since=mark)
        shot = screen.wait_for(REGION, shows_bubble, bound(1.0), "the bubble")
        shot = screen.wait_for(REGION, lambda s: s.count(cap_border) >= 300,
                               bound(1.0), "the mouse")
        shot.save(artefacts / "mouse.png")
        left, right, palm = mouse_halves(shot)
        filled, outlined = (left, right) if pressed == "left" else (right, left)
        # The pressed button is filled; the other and the palm are outlines.
        assert filled > 3 * outlined, (left, right)
        assert filled > 2 * palm / 3, (filled, palm)
        # No cap round the mouse.
        assert cap_count(shot) == 0
    finally:
        desktop.xdotool("mouseup", button)
