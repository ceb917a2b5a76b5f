"""In a Wayland session Tovik runs on XWayland and says what that leaves out:
one line on standard error at start, a note on the General tab and a second
line in the tray's tooltip. On an X11 session none of them appears."""

from __future__ import annotations

import subprocess

import pytest

from boards import wait_ready, write_settings
from settingstabs import CONSOLE_DEBUG, open_tab
from tovikapp import STARTUP_TIMEOUT, bound, tovik_binary

GENERAL_TAB = 4
DEBUG = dict(CONSOLE_DEBUG, QT_LOGGING_RULES="tovik.console.debug=true;tovik.bus.debug=true")
STDERR_LINE = ("Wayland session: Tovik runs on XWayland; keys and clicks in native Wayland "
               "windows are not seen, and the drawing shortcut works only while an X11 window "
               "has the focus (bind `tovik --toggle-drawing` to a key in the desktop's settings)")
TRAY_CREATE = "command tray_create {"  # the call, not its answer
WAYLAND_TOOLTIP = ('"tooltip":"Tovik\\nWayland: bind “tovik --toggle-drawing” to a key in the '
                   "desktop's settings\"")
PLAIN_TOOLTIP = '"tooltip":"Tovik"'


@pytest.mark.parametrize("session, wayland", [
    ({"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-0"}, True),
    ({"WAYLAND_DISPLAY": "wayland-0"}, True),
    ({"XDG_SESSION_TYPE": "x11"}, False),
    ({}, False),
], ids=["wayland", "wayland-socket-only", "x11", "unset"])
def test_a_wayland_session_is_told_once_in_each_place(
        desktop, start_tovik, profile, screen, session, wayland):
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(dict(DEBUG, **session))
    wait_ready(app, desktop)
    created = app.wait_for_line(TRAY_CREATE, STARTUP_TIMEOUT, stream=None, exact=False).text
    assert (WAYLAND_TOOLTIP if wayland else PLAIN_TOOLTIP) in created

    geometry = open_tab(app, desktop, GENERAL_TAB, "general.autoStart")
    assert ("general.waylandNotice" in geometry) == wayland
    if wayland:
        # Below the settings card, as wide as the panel's column.
        x, y, width, height = geometry["general.waylandNotice"]
        _, auto_y, _, auto_height = geometry["general.autoStart"]
        assert y >= auto_y + auto_height and width > 200 and height > 60
        # Its text is painted: dark glyphs on the panel's light ground.
        shot = screen.wait_for((x, y, width, height),
                               lambda shot: shot.count(lambda c: max(c) < 110) > 500, bound(2.0),
                               "the note's text")
        shot.save(screen.artefacts / "wayland-notice.png")

    told = [text for text in app.lines("stderr") if "Wayland" in text]
    if wayland:
        assert len(told) == 1 and told[0].endswith(STDERR_LINE), told
    else:
        assert told == []
    assert [text for text in app.lines(None) if text.startswith(TRAY_CREATE)] == [created]

    # The command the note asks to bind reaches the running copy and says nothing itself.
    mark = app.mark()
    done = subprocess.run([str(tovik_binary()), "--toggle-drawing"],
                          env=profile.env(desktop.env(), session), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=STARTUP_TIMEOUT)
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")
    app.wait_for_line("Toggling window: motion-board-", bound(2.0), since=mark, exact=False)
    assert len([text for text in app.lines("stderr") if "Wayland" in text]) == len(told)
