"""The Drawing tab of the settings window: a shortcut recorded from real key
presses is stored and announced, and from then on it, not the old one,
switches drawing mode on the board under the pointer at its release."""

import json

import pytest

from boards import move_to, settings_path, wait_ready, write_settings
from desktop import wait_until
from screen import is_white
from settingstabs import CONSOLE_DEBUG, centre, click, open_tab
from tovikapp import bound

DRAWING_TAB = 3
MONITOR_WIDTH = 1920

pytestmark = pytest.mark.usefixtures("editor_focused")


RELEASED = 'event shortcut-event -> console: {"shortcut":"Ctrl+Shift+D","state":"Released"}'
# The bus lines show each shortcut event.
DEBUG = dict(CONSOLE_DEBUG, QT_LOGGING_RULES="tovik.console.debug=true;tovik.bus.debug=true")


def after_line(app, text, since):
    """The output position just after the first line `text` after `since`."""
    app.wait_for_line(text, bound(2.0), stream=None, since=since)
    for offset, line in enumerate(app.records(None, since)):
        if line.text == text:
            return since + offset + 1
    raise AssertionError(f"{text!r} went missing")


def stored_shortcut(profile):
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["drawing"][
            "toggleShortcut"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return None  # not written yet, or caught half-way through a save


def toolbar_region(monitor_x):
    # The drawing sheet's tool bar sits at the top centre of its board.
    return monitor_x + MONITOR_WIDTH // 2 - 150, 20, 300, 20


def shows_toolbar(shot):
    return shot.count(is_white) >= 1000


def test_recorded_shortcut_is_stored_and_toggles_drawing_instead_of_the_old_one(
        desktop, start_tovik, profile, screen):
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(DEBUG)
    wait_ready(app, desktop)
    geometry = open_tab(app, desktop, DRAWING_TAB, "drawing.toggleMode")
    # The two fixed rows are there as well.
    assert {"drawing.clearAnnotation", "drawing.shortcutHelp"} <= geometry.keys()

    mark = app.mark()
    click(desktop, centre(geometry, "drawing.toggleMode"))
    desktop.xdotool("key", "ctrl+shift+d")
    app.wait_for_line("Notice (success): Shortcut set to Ctrl+Shift+D", bound(2.0), since=mark)
    assert wait_until(lambda: stored_shortcut(profile) == "Ctrl+Shift+D", bound(2.0),
                      "the new shortcut in settings.bin")
    assert "Unregistered shortcut: Alt+`" in app.lines(since=mark)

    # The new shortcut toggles the board under the pointer.
    move_to(desktop, 2500, 300)
    mark = app.mark()
    desktop.xdotool("key", "ctrl+shift+d")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(MONITOR_WIDTH), shows_toolbar, bound(1.0),
                    "the drawing sheet on board 1")

    # The old one does nothing now. Keys are handled in order, each toggle
    # logged before the next key is read: pressed before the new one, Alt+`
    # would have toggled before the new one's release arrives.
    mark = app.mark()
    desktop.xdotool("key", "alt+grave")
    desktop.xdotool("key", "ctrl+shift+d")
    released = after_line(app, RELEASED, mark)
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=released)
    screen.wait_for(toolbar_region(MONITOR_WIDTH), lambda s: not shows_toolbar(s), bound(1.0),
                    "the drawing sheet on board 1 to go")
    toggles = [line for line in app.lines(since=mark) if line.startswith("Toggling window")]
    assert toggles == ["Toggling window: motion-board-1"]
    assert app.lines("stderr") == []
