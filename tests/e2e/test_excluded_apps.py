"""Excluded applications on the test desktop: while a window whose WM_CLASS
is in the keyboard section's "excludedApps" has the focus, keys typed show
no bubble and the tray's tooltip says a password prompt holds the echo; a
window of another class shows the bubble. The Keyboard tab's add button
stores the class of the window that had the focus before the settings
window."""

from __future__ import annotations

import json

from boards import console, settings_path, start_presenting, wait_ready, write_settings
from desktop import wait_until
from settingstabs import CONSOLE_DEBUG, centre, click, open_tab, wait_geometry
from test_overlay import bubble_region, shows_bubble, shows_nothing
from test_privacy_guard import stays_clear
from tovikapp import STARTUP_TIMEOUT, bound
from tray import tray_host_running, wait_for_tray_icon

KEYBOARD_TAB = 2
BUS_DEBUG = {"QT_LOGGING_RULES": "tovik.bus.debug=true"}
PROMPT_TOOLTIP = '"tooltip":"Key echo paused: password prompt"'
PLAIN_TOOLTIP = '"tooltip":"Tovik"'


def app_window(desktop, name: str, wm_class: tuple[str, str]):
    """A window of the given class on the first monitor, given the focus the
    way a user gives it: through the window manager."""
    window = desktop.spawn_window(name, 300, 200, 400, 200, (90, 90, 90), wm_class=wm_class)
    activate(desktop, window.id)
    return window


def activate(desktop, window_id: int) -> None:
    desktop.xdotool("windowactivate", "--sync", str(window_id))
    wait_until(lambda: desktop.toplevel_of(desktop.focused_window()) ==
               desktop.toplevel_of(window_id), bound(5.0), "the window to have the focus")


def held_key_shows(desktop, screen, region) -> None:
    desktop.xdotool("keydown", "a")
    try:
        screen.wait_for(region, shows_bubble, bound(1.0), "the bubble")
    finally:
        desktop.xdotool("keyup", "a")


def held_key_stays_hidden(desktop, screen, region) -> bool:
    desktop.xdotool("keydown", "a")
    try:
        return stays_clear(screen, region, bound(1.0))
    finally:
        desktop.xdotool("keyup", "a")


def test_keys_typed_into_an_excluded_app_show_no_bubble(desktop, start_tovik, screen, profile):
    # One class from the default list, matched by its instance name; one stored.
    write_settings(profile, {"language": "en-US"})
    assert tray_host_running(desktop)
    app = start_presenting(start_tovik, desktop, BUS_DEBUG)
    wait_for_tray_icon(desktop)
    region = bubble_region(desktop.monitors()[0].x)
    mark = app.mark()
    manager = app_window(desktop, "Passwords", ("keepassxc", "KeePassXC"))
    other = None
    try:
        app.wait_for_line(PROMPT_TOOLTIP, bound(5.0), since=mark, exact=False)
        assert held_key_stays_hidden(desktop, screen, region), "a bubble in the excluded app"
        assert any(k for k in manager.keys), "the keys did not reach the excluded app"
        # Nothing on the boards says why.
        assert stays_clear(screen, region, bound(0.5))

        mark = app.mark()
        other = app_window(desktop, "Editor", ("gedit", "Gedit"))
        app.wait_for_line(PLAIN_TOOLTIP, bound(5.0), since=mark, exact=False)
        held_key_shows(desktop, screen, region)

        # Back to the excluded app by the window manager: hidden again, once
        # the other window's released key has faded.
        mark = app.mark()
        activate(desktop, manager.id)
        app.wait_for_line(PROMPT_TOOLTIP, bound(5.0), since=mark, exact=False)
        screen.wait_for(region, shows_nothing, bound(5.0), "the last bubble to fade")
        assert held_key_stays_hidden(desktop, screen, region), "a bubble after coming back"
    finally:
        manager.close()
        if other:
            other.close()
        desktop.refocus()


def test_a_stored_list_replaces_the_defaults(desktop, start_tovik, screen, profile):
    write_settings(profile, {"keyboard": {"excludedApps": ["secret-prompt"]}})
    app = start_presenting(start_tovik, desktop)
    region = bubble_region(desktop.monitors()[0].x)
    prompt = app_window(desktop, "Prompt", ("secret-prompt", "Secret-prompt"))
    try:
        assert held_key_stays_hidden(desktop, screen, region), "a bubble in the stored class"
    finally:
        prompt.close()
    manager = app_window(desktop, "Passwords", ("keepassxc", "KeePassXC"))
    try:
        held_key_shows(desktop, screen, region)  # no longer excluded
    finally:
        manager.close()
        desktop.refocus()
    assert app.running()


def stored_apps(profile):
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["keyboard"]["excludedApps"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return None


def test_the_add_button_stores_the_app_focused_before(desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US", "keyboard": {"excludedApps": ["lxpolkit"]}})
    app = start_tovik(CONSOLE_DEBUG)
    wait_ready(app, desktop)
    shown = wait_until(lambda: (info := console(desktop)) and info.viewable and info,
                       STARTUP_TIMEOUT, "the settings window")
    prompt = app_window(desktop, "Prompt", ("my-askpass", "My-askpass"))
    try:
        activate(desktop, desktop.toplevel_of(shown.id))
        geometry = open_tab(app, desktop, KEYBOARD_TAB, "keyboard.excludedApps.add")
        # The row is the last of the tab: scrolled into view first, with the
        # pointer over the labels' column, where no control takes the wheel.
        x = geometry["keyboard.enableKeyboardEcho"][0] - 200
        y = shown.y + shown.height // 2
        mark = app.mark()
        desktop.xdotool("mousemove", str(x), str(y), *(["click", "5"] * 30))
        wait_geometry(app, "keyboard.excludedApps.add", mark)
        # The last line written, once the scrolling is over.
        wait_until(lambda: stable_geometry(app, mark), bound(3.0), "the scrolling to end")
        geometry = stable_geometry(app, mark)
        click(desktop, centre(geometry, "keyboard.excludedApps.add"))
        wait_until(lambda: stored_apps(profile) == ["lxpolkit", "My-askpass"], bound(3.0),
                   "the class stored")
    finally:
        prompt.close()
        desktop.refocus()


def geometries(app, since: int) -> list[dict]:
    return [json.loads(line.partition(":")[2]) for line in app.lines(since=since)
            if line.startswith("Control geometry:") and '"keyboard.excludedApps.add"' in line]


def stable_geometry(app, since: int) -> dict | None:
    """The last geometry line, when two looks 0.3 s apart agree."""
    import time
    first = geometries(app, since)
    time.sleep(0.3)
    second = geometries(app, since)
    return second[-1] if first and len(first) == len(second) else None
