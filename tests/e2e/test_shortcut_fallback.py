"""A stored drawing shortcut that cannot be used (unparsable, a plain typing
key, or taken by another client) gives way to Alt+` for the run, with a
notice; the stored text stays as it was, and a plain key is never grabbed
from the other applications."""

import json

import pytest
from Xlib import X

from boards import move_to, settings_path, start_presenting, toggle_drawing, write_settings
from desktop import wait_until
from tovikapp import bound

pytestmark = pytest.mark.usefixtures("editor_focused")

A_KEYCODE = 38
D_KEYCODE = 40


def stand_in_line(stored: str) -> str:
    return f'Drawing shortcut "{stored}" cannot be used; Alt+` stands in for it'


def stored_shortcut(profile) -> str:
    return json.loads(settings_path(profile).read_text())["settings"]["drawing"]["toggleShortcut"]


def alt_grave_toggles_drawing(app, desktop) -> None:
    """Alt+` switches the board under the pointer to drawing and back."""
    move_to(desktop, 2500, 300)
    toggle_drawing(app, desktop, 1)
    toggle_drawing(app, desktop, 1)


def test_unparsable_stored_shortcut_gives_way_to_alt_grave(desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US", "drawing": {"toggleShortcut": "not a shortcut"}})
    app = start_presenting(start_tovik, desktop)
    alt_grave_toggles_drawing(app, desktop)

    assert stand_in_line("not a shortcut") in app.lines("stderr")
    assert ("Notice (warning): The stored shortcut not a shortcut cannot be used; Alt+` switches "
            "drawing mode instead") in app.lines()
    assert stored_shortcut(profile) == "not a shortcut"


def test_plain_key_stored_is_not_taken_from_other_applications(desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US", "drawing": {"toggleShortcut": "A"}})
    app = start_presenting(start_tovik, desktop)

    editor = desktop.focus_window
    seen = len(editor.keys)
    desktop.xdotool("key", "a")
    assert wait_until(lambda: A_KEYCODE in editor.keys[seen:], bound(2.0),
                      "the focused window to receive a")

    alt_grave_toggles_drawing(app, desktop)
    assert stand_in_line("A") in app.lines("stderr")
    assert stored_shortcut(profile) == "A"


def test_stored_shortcut_taken_by_another_client_gives_way_to_alt_grave(
        desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US", "drawing": {"toggleShortcut": "Ctrl+Shift+D"}})
    other = desktop.connect()
    try:
        other.screen().root.grab_key(D_KEYCODE, X.ControlMask | X.ShiftMask, True,
                                     X.GrabModeAsync, X.GrabModeAsync)
        other.sync()

        app = start_presenting(start_tovik, desktop)
        alt_grave_toggles_drawing(app, desktop)

        assert app.lines("stderr")[-2:] == [
            'Failed to initialize shortcut: shortcut "Ctrl+Shift+D" is taken by another '
            'application',
            stand_in_line("Ctrl+Shift+D")]
        assert stored_shortcut(profile) == "Ctrl+Shift+D"
    finally:
        other.close()


# Quoted texts are cut to 64 characters: a huge stored shortcut once wrote
# four copies of itself to stderr. A settings file of 10 MB may also be
# refused whole; below 1 MiB the shortcut itself is what is read.
@pytest.mark.parametrize("length", [900_000, 10_000_000])
def test_huge_stored_shortcut_keeps_the_output_small(desktop, start_tovik, profile, length):
    huge = "Ctrl+" + "X" * length
    write_settings(profile, {"language": "en-US", "drawing": {"toggleShortcut": huge}})
    app = start_presenting(start_tovik, desktop)  # past the shortcut's start-up

    stderr = app.lines("stderr")
    assert sum(len(line) + 1 for line in stderr) < 16_384
    assert max(len(line) for line in app.lines(None)) < 1_000
    if length < 1_000_000:
        assert stand_in_line("Ctrl+" + "X" * 59 + "…") in stderr
    alt_grave_toggles_drawing(app, desktop)
