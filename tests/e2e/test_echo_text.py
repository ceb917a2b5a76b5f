"""The "text" label style: the bubble shows what the keys type on the X
server's keyboard layout, followed through `setxkbmap` and layout switches.

What the user sees is read twice: the bubble's pixels on the screen, and its
text from the board's key line (`[motion-board-0] Echo bubble: "<text>"`,
written only with TOVIK_LOG_KEYS=1 and the tovik.keys.debug rule). The
presses' own bus lines show which key the X server reported, so that a
letter shown for the layout is known not to be the key's name.

Chords are checked as "Ctrl+Z": the page's language is English, whose key
caps name Ctrl so on every layout (the German "Strg" would be the caps'
translation, not the layout's)."""

from __future__ import annotations

import pytest
from Xlib import X
from Xlib.ext import xtest

from boards import start_presenting, write_settings
from processes import run
from test_echo_options import (ECHO_LOG, bubble_background, bubble_region, echo_line,
                               echo_texts, shows_bubble)
from test_input import REDACTED, WORD, start_listening, wait_for_key_events
from test_privacy_guard import PAUSE_TEXT, PRIVACY_DEBUG, RESUME_TEXT, menu_lines
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound

pytestmark = pytest.mark.usefixtures("editor_focused")

RETURN, BACKSPACE = "\u23ce", "\u232b"
HISTORY_TEXT = {"echoStyle": "history", "historySeconds": 10, "labelStyle": "text"}


def shows_line(shot) -> bool:
    # A line of text is wider than one key's bubble.
    return shot.count(bubble_background) >= 4000


@pytest.fixture
def layout(desktop):
    """Sets the X server's keyboard layout with setxkbmap; the shared desktop
    gets the US layout back afterwards."""
    def set_layout(*arguments: str) -> None:
        run(["setxkbmap", *arguments], env=desktop.env())
    yield set_layout
    set_layout("-layout", "us", "-option", "")


def present(start_tovik, desktop, profile, keyboard: dict):
    write_settings(profile, {"language": "en-US", "keyboard": keyboard})
    return start_presenting(start_tovik, desktop, ECHO_LOG)


def press_codes(desktop, *keycodes: int) -> None:
    """Taps keys by their key codes through XTest: unlike xdotool, which sets
    the group it finds a keysym in and puts the old one back, this leaves
    the group alone."""
    display = desktop.connect()
    try:
        for code in keycodes:
            xtest.fake_input(display, X.KeyPress, code)
            xtest.fake_input(display, X.KeyRelease, code)
        display.sync()
    finally:
        display.close()


def test_a_line_of_code_reads_as_typed(desktop, start_tovik, profile, screen, artefacts, layout):
    layout("us")
    app = present(start_tovik, desktop, profile, HISTORY_TEXT)
    mark = app.mark()
    desktop.xdotool("type", "--delay", "20", "for i in range(3):")
    app.wait_for_line(echo_line("for i in range(3):"), bound(5.0), since=mark)
    shot = screen.wait_for(bubble_region(width=801), shows_line, bound(1.0), "the line")
    shot.save(artefacts / "code.png")
    # The keys the X server reported are still the names' keys.
    lines = app.lines("stdout", mark)
    assert 'event key-press -> all: {"key":"Num9","text":"("}' in lines
    assert 'event key-press -> all: {"key":"ShiftLeft"}' in lines

    # Enter joins the line; Backspace takes characters back.
    desktop.xdotool("key", "Return")
    desktop.xdotool("type", "--delay", "20", "prnt")
    desktop.xdotool("key", "BackSpace", "BackSpace")
    desktop.xdotool("type", "--delay", "20", "int(i)")
    text = f"for i in range(3):{RETURN}print(i)"
    app.wait_for_line(echo_line(text), bound(5.0), since=mark)
    assert not any(BACKSPACE in shown for shown in echo_texts(app, mark))

    # Chords stay chords, with the letter of the cap.
    desktop.xdotool("key", "ctrl+shift+t")
    app.wait_for_line(echo_line(f"{text}  Ctrl+Shift+T"), bound(5.0), since=mark)


def test_held_keys_show_their_text(desktop, start_tovik, profile, screen, layout):
    layout("us")
    app = present(start_tovik, desktop, profile, {"labelStyle": "text"})
    mark = app.mark()
    desktop.xdotool("keydown", "Shift_L", "keydown", "9")
    try:
        app.wait_for_line(echo_line("[ Shift+( ]"), bound(3.0), since=mark)
        screen.wait_for(bubble_region(), shows_bubble, bound(1.0), "the bubble")
    finally:
        desktop.xdotool("keyup", "9", "keyup", "Shift_L")
    app.wait_for_line(echo_line(""), bound(3.0), since=mark)


def test_german_layout_umlauts_dead_keys_and_chords(desktop, start_tovik, profile, layout):
    layout("de")
    app = present(start_tovik, desktop, profile, HISTORY_TEXT)
    mark = app.mark()
    # ü has a key of its own; ^ then e is a dead key's sequence.
    desktop.xdotool("key", "udiaeresis", "dead_circumflex", "e")
    app.wait_for_line(echo_line("\u00fc\u00ea"), bound(5.0), since=mark)
    # Strg+Z: the Z of QWERTZ lies where US keyboards have their Y.
    desktop.xdotool("key", "ctrl+z")
    app.wait_for_line(echo_line("\u00fc\u00ea  Ctrl+Z"), bound(5.0), since=mark)
    lines = app.lines("stdout", mark)
    assert 'event key-press -> all: {"key":"KeyY","text":"Z"}' in lines
    # The dead key showed nothing of its own.
    assert "\u00fc^" not in " ".join(echo_texts(app, mark))


def test_the_layout_is_followed_when_it_changes(desktop, start_tovik, profile, layout):
    layout("us")
    app = present(start_tovik, desktop, profile, HISTORY_TEXT)
    mark = app.mark()
    # The key codes of Z and Y on a US keyboard.
    press_codes(desktop, 52, 29)
    app.wait_for_line(echo_line("zy"), bound(5.0), since=mark)

    # A new keymap from setxkbmap.
    layout("de")
    press_codes(desktop, 52, 29)
    app.wait_for_line(echo_line("zyyz"), bound(5.0), since=mark)

    # Two layouts, and a switch to the second one by its key (Caps Lock here),
    # which types nothing and shows as itself.
    layout("-layout", "us,fr", "-option", "grp:caps_toggle")
    press_codes(desktop, 24, 66)
    app.wait_for_line(echo_line("zyyzq  Caps Lock"), bound(5.0), since=mark)
    press_codes(desktop, 24)
    app.wait_for_line(echo_line("zyyzq  Caps Lock  a"), bound(5.0), since=mark)


def test_nothing_typed_shows_while_paused(desktop, start_tovik, profile, layout):
    layout("us")
    # The tray's menu, which says whether the echo is paused, in its first language.
    write_settings(profile, {"keyboard": {**HISTORY_TEXT, "pauseEchoShortcut": "Ctrl+Alt+P"}})
    app = start_presenting(start_tovik, desktop, {**ECHO_LOG, **PRIVACY_DEBUG,
                                                  "QT_LOGGING_RULES": ECHO_LOG["QT_LOGGING_RULES"]
                                                  + ";" + PRIVACY_DEBUG["QT_LOGGING_RULES"]})
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    mark = app.mark()
    desktop.xdotool("key", "ctrl+alt+p")
    wait_until(lambda: RESUME_TEXT in menu_lines(app)[-1], bound(5.0), "the pause")
    desktop.xdotool("type", "--delay", "20", "secret")
    desktop.xdotool("key", "ctrl+alt+p")
    wait_until(lambda: PAUSE_TEXT in menu_lines(app)[-1], bound(5.0), "the resume")
    desktop.xdotool("type", "--delay", "20", "ok")
    app.wait_for_line(echo_line("ok"), bound(5.0), since=mark)
    # The pause's own chord may show before the pause begins; nothing typed
    # while paused ever does, nor reaches the bus.
    shown = [text for text in echo_texts(app, mark) if text != "Ctrl+Alt+P"]
    assert set(shown) <= {"", "o", "ok"} and shown[-2:] == ["o", "ok"], shown
    assert not any('"key":"KeyS"' in line for line in app.lines("stdout", mark))


def test_typed_text_stays_out_of_every_log(desktop, start_tovik, profile, layout):
    """Every logging rule on, but not the key-name switch: the bus log says a
    key went by and that it typed something, never what."""
    layout("us")
    write_settings(profile, {"keyboard": HISTORY_TEXT})
    app, mark = start_listening(start_tovik, desktop, rules="*.debug=true", env=None)
    desktop.xdotool("type", "--delay", "20", WORD)
    events = wait_for_key_events(app, mark, 2 * len(WORD))
    assert events == [event for _ in WORD for event in (
        ("key-press", {"key": REDACTED, "text": REDACTED}), ("key-release", {"key": REDACTED}))]
    app.stop()
    # Nor does any other line, on either stream, carry a typed letter.
    assert [line.text for line in app.records(None)
            if any(f'"{letter}"' in line.text for letter in WORD)] == []
