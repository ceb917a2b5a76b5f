"""The General tab of the settings window: choosing Deutsch stores "de-DE"
and turns the window's tab labels and the tray menu to German; the
start-at-login switch writes the XDG autostart entry and removes it again,
without touching the settings record."""

import json

from boards import console, settings_path, wait_ready, write_settings
from desktop import wait_until
from settingstabs import CONSOLE_DEBUG, TAB_HEIGHT, TAB_WIDTH, centre, click, open_tab, \
    wait_geometry
from tovikapp import bound

DRAWING_TAB, GENERAL_TAB = 3, 4
MENU_LINE = "menu of TOVIK_TRAY: "
# The console's lines and the tray's menu lines.
DEBUG = dict(CONSOLE_DEBUG, QT_LOGGING_RULES="tovik.console.debug=true;tovik.tray.debug=true")
GERMAN_MENU = (MENU_LINE + "Einstellungen | Fenster zurücksetzen | Tastenanzeige pausieren | "
               "Spotlight einschalten | Zoom | Pausen-Timer | Timer-Fenster | --- | Website | --- | (Version 0.9.6) | Neu starten | "
               "Beenden")


def stored(profile) -> dict:
    try:
        return json.loads(settings_path(profile).read_text())["settings"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return {}  # not written yet, or caught half-way through a save


def autostart_entry(profile):
    return profile.config / "autostart" / "com.zelkat.tovik.desktop"


def test_choosing_deutsch_stores_it_and_the_window_and_tray_follow(
        desktop, start_tovik, profile, screen):
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(DEBUG)
    wait_ready(app, desktop)
    geometry = open_tab(app, desktop, GENERAL_TAB, "general.language")
    # Not macOS: no permission section.
    assert "general.accessibilityPermission" not in geometry

    window = console(desktop)
    tab_bar = (window.x, window.y, TAB_WIDTH, 5 * TAB_HEIGHT)
    before = screen.grab(*tab_bar)
    mark = app.mark()
    # The list opens on English; Deutsch is the next entry.
    click(desktop, centre(geometry, "general.language"))
    desktop.xdotool("key", "Down", "Return")

    assert wait_until(lambda: stored(profile).get("language") == "de-DE", bound(2.0),
                      "de-DE in settings.bin")
    app.wait_for_line(GERMAN_MENU, bound(2.0), since=mark)
    # The page builds the panel afresh in German, and the tab labels change.
    wait_geometry(app, "general.language", mark)
    screen.wait_for(tab_bar, lambda shot: shot.differences(before) > 30, bound(2.0),
                    "the tab labels in German").save(screen.artefacts / "tabs-de.png")
    assert not any(line.startswith("Notice") for line in app.lines(since=mark))
    assert app.lines("stderr") == []


def test_start_at_login_switch_writes_and_removes_the_autostart_entry(
        desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(DEBUG)
    wait_ready(app, desktop)
    entry = autostart_entry(profile)
    assert not entry.exists()
    geometry = open_tab(app, desktop, GENERAL_TAB, "general.autoStart")
    record = stored(profile)

    mark = app.mark()
    click(desktop, centre(geometry, "general.autoStart"))
    app.wait_for_line("Notice (success): Auto start enabled", bound(2.0), since=mark)
    assert entry.exists()
    assert "Exec=" in entry.read_text()

    mark = app.mark()
    click(desktop, centre(geometry, "general.autoStart"))
    app.wait_for_line("Notice (success): Auto start disabled", bound(2.0), since=mark)
    assert not entry.exists()

    # An entry made outside the application: the switch shows it as on when
    # the tab is opened again, so the next click turns it off.
    entry.parent.mkdir(parents=True, exist_ok=True)
    entry.write_text("[Desktop Entry]\nType=Application\nName=Tovik\nExec=tovik\n")
    open_tab(app, desktop, DRAWING_TAB, "drawing.toggleMode")
    geometry = open_tab(app, desktop, GENERAL_TAB, "general.autoStart")
    mark = app.mark()
    click(desktop, centre(geometry, "general.autoStart"))
    app.wait_for_line("Notice (success): Auto start disabled", bound(2.0), since=mark)
    assert not entry.exists()
    assert stored(profile) == record  # start at login is no settings field
    assert app.lines("stderr") == []
