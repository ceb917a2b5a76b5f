"""The tray icon and its menu, as a user sees and uses them on a desktop
with an XEmbed tray (trayer)."""

from __future__ import annotations

import json
import os
import signal
import stat
import time

import pytest

from boards import (CONSOLE_TITLE, console, settings_path, toggle_drawing, wait_ready,
                    write_settings)
from console import console_shown, put_console_away, wait_settled_panel
from desktop import wait_until
from screen import Screen, Shot
from settingstabs import CONSOLE_DEBUG, centre, click
from tovikapp import STARTUP_TIMEOUT
from tray import (UI_TIMEOUT, choose, click_tray_icon, open_menus, tray_host_running,
                  tray_icons, wait_for_tray_icon)

MENU_LINE = "menu of TOVIK_TRAY: "
TRAY_DEBUG = {"QT_LOGGING_RULES": "tovik.tray.debug=true"}


@pytest.fixture(autouse=True)
def _tray_host(desktop):
    """The shared desktop runs trayer; without a tray nothing here can show."""
    assert tray_host_running(desktop), "the test desktop has no system tray"


def start_with_tray(start_tovik, desktop, extra_env=None):
    """Starts Tovik and waits until its icon is in the tray and its settings
    window has the focus. A focus change closes an open menu, so the menus
    of the tests open only once the focus has settled."""
    app = start_tovik(extra_env)
    wait_ready(app, desktop)
    app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT)
    wait_for_tray_icon(desktop)
    wait_until(lambda: (info := console(desktop)) and
               desktop.toplevel_of(desktop.focused_window()) == desktop.toplevel_of(info.id),
               STARTUP_TIMEOUT, "the settings window to have the focus")
    return app


def test_icon_sits_in_the_tray_and_a_left_click_opens_the_menu(desktop, start_tovik):
    app = start_with_tray(start_tovik, desktop, TRAY_DEBUG)
    icon = wait_for_tray_icon(desktop)
    assert icon.width <= 64 and icon.height <= 64

    # Eleven items and two separators, the version greyed out (in parentheses).
    menu_lines = [line for line in app.lines() if line.startswith(MENU_LINE)]
    assert menu_lines == [MENU_LINE + "偏好设置 | 重置窗口 | 暂停按键回显 | 打开聚光灯 | 缩放 | 休息计时器 | "
                                      "计时器窗口 | --- | "
                                      "官网 | --- | (版本 0.9.6) | 重启应用 | 退出"]

    menu = click_tray_icon(desktop, button=1)
    assert menu.override_redirect
    # Opened where the pointer was: next to the icon, at the bottom right.
    assert abs(menu.x + menu.width - (icon.x + icon.width)) < 300
    assert menu.y + menu.height >= icon.y - 5
    close_menu(desktop)

    # Clicked again at once (a double click to the system): it opens again.
    click_tray_icon(desktop, button=1)
    close_menu(desktop)
    # The right button opens it too.
    click_tray_icon(desktop, button=3)
    close_menu(desktop)
    assert app.running()


def close_menu(desktop):
    desktop.xdotool("key", "Escape")
    wait_until(lambda: not open_menus(desktop), UI_TIMEOUT, "the menu to close")


def test_menu_texts_follow_the_stored_language(desktop, start_tovik, profile):
    write_settings(profile, {"language": "de-DE"})
    app = start_with_tray(start_tovik, desktop, TRAY_DEBUG)
    menu_lines = [line for line in app.lines() if line.startswith(MENU_LINE)]
    assert menu_lines == [MENU_LINE + "Einstellungen | Fenster zurücksetzen | "
                                      "Tastenanzeige pausieren | Spotlight einschalten | Zoom | "
                                      "Pausen-Timer | Timer-Fenster | --- | "
                                      "Website | --- | "
                                      "(Version 0.9.6) | Neu starten | Beenden"]


def test_quit_ends_the_process_with_status_zero(desktop, start_tovik):
    app = start_with_tray(start_tovik, desktop)
    choose(desktop, "quit")
    assert app.wait_exit(UI_TIMEOUT) == 0
    assert app.lines("stderr") == []
    assert console(desktop) is None
    assert tray_icons(desktop) == []


def test_quit_stores_a_number_typed_and_not_yet_committed(desktop, start_tovik, profile):
    write_settings(profile, {"language": "en-US"})
    app = start_with_tray(start_tovik, desktop, CONSOLE_DEBUG)
    geometry = wait_settled_panel(app, "mouse.speed.field")
    click(desktop, centre(geometry, "mouse.speed.field"))
    desktop.xdotool("key", "ctrl+a", "type", "2.5")
    choose(desktop, "quit")
    assert app.wait_exit(UI_TIMEOUT) == 0
    stored = json.loads(settings_path(profile).read_text())["settings"]
    assert stored["mouse"]["speed"] == 2.5


def settled_look(screen, window) -> Shot:
    """The window's pixels once two grabs a little apart agree."""
    region = (window.x, window.y, window.width, window.height)
    last = screen.grab(*region)

    def unchanged(shot):
        nonlocal last
        same, last = shot.same_as(last), shot
        time.sleep(0.2)
        return same
    return screen.wait_for(region, unchanged, UI_TIMEOUT, "the settings window to settle")


@pytest.mark.parametrize("how", ["closed", "minimised"])
def test_show_item_brings_the_console_back(desktop, start_tovik, artefacts, how):
    app = start_with_tray(start_tovik, desktop)
    with Screen(desktop, artefacts) as screen:
        looked = settled_look(screen, console(desktop))
        shown = put_console_away(desktop, how, UI_TIMEOUT)
        # Qt reports the lost focus 400 ms after its last window went, and that
        # report closes any open menu: a user's next click comes later than that.
        time.sleep(1.0)

        choose(desktop, "show")
        wait_until(lambda: console_shown(desktop), UI_TIMEOUT, "the console to be shown")
        assert console(desktop).id == shown.id
        assert desktop.toplevel_of(desktop.focused_window()) == desktop.toplevel_of(shown.id)
        # It looks as it did: painted whole again, not shown from a store
        # whose memory went back while it was away.
        region = (looked.x, looked.y, looked.width, looked.height)
        screen.wait_for(region, lambda shot: shot.differences(looked) < looked.width * looked.height // 100,
                        UI_TIMEOUT, "the settings window to look as before")
    assert app.running()


def test_reset_item_refreshes_the_boards_with_the_event(desktop, start_tovik):
    app = start_with_tray(start_tovik, desktop, {"QT_LOGGING_RULES": "tovik.bus.debug=true"})
    mark = app.mark()
    choose(desktop, "refresh_monitors")
    app.wait_for_line('command refresh_monitors {"emitEvent":true}', UI_TIMEOUT, since=mark)
    app.wait_for_line("event refresh-monitors -> all: null", UI_TIMEOUT, since=mark)
    app.wait_for_line("command refresh_monitors -> null", UI_TIMEOUT, since=mark)


def test_website_item_opens_the_site_with_the_default_handler(desktop, start_tovik, profile):
    # The desktop's default handler, as Qt finds it: xdg-open on the PATH.
    bin_dir = profile.root / "bin"
    bin_dir.mkdir()
    opened = profile.root / "opened.txt"
    handler = bin_dir / "xdg-open"
    handler.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened}"\n')
    handler.chmod(handler.stat().st_mode | stat.S_IXUSR)
    app = start_with_tray(start_tovik, desktop,
                          {"PATH": f"{bin_dir}{os.pathsep}{os.environ['PATH']}"})

    choose(desktop, "website")
    wait_until(opened.exists, UI_TIMEOUT, "the handler to be called")
    assert opened.read_text() == "https://tovik.zelkat.com\n"
    assert app.running()


def test_restart_leaves_one_working_copy_with_a_new_pid(desktop, start_tovik):
    app = start_with_tray(start_tovik, desktop)
    old_pid = app.pid
    mark = app.mark()

    choose(desktop, "restart")
    assert app.wait_exit(STARTUP_TIMEOUT) == 0

    def new_console_pid():
        ids = desktop.find_windows(f"^{CONSOLE_TITLE}$")
        if len(ids) != 1:
            return None
        pid = int(desktop.window_property(ids[0], "_NET_WM_PID").split("=")[1])
        return pid if pid != old_pid else None
    new_pid = wait_until(new_console_pid, STARTUP_TIMEOUT, "the new copy's console")
    try:
        # The new copy writes to the same output: it came up completely, with
        # its own tray icon and the drawing shortcut the old copy gave up.
        app.wait_for_line("Tray icon created successfully", STARTUP_TIMEOUT, since=mark)
        app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, since=mark,
                          exact=False)
        wait_for_tray_icon(desktop)
        assert app.lines("stderr", since=mark) == []
        desktop.xdotool("mousemove", "400", "400")
        toggle_drawing(app, desktop, 0)
        toggle_drawing(app, desktop, 0)

        # Exactly one copy: every Tovik window belongs to the new one.
        pids = {int(desktop.window_property(w, "_NET_WM_PID").split("=")[1])
                for w in desktop.find_windows(r"^(Motion Board [0-9]+|控制台)$")}
        assert pids == {new_pid}
        os.kill(new_pid, 0)  # alive
    finally:
        os.kill(new_pid, signal.SIGTERM)
    wait_until(lambda: console(desktop) is None, UI_TIMEOUT, "the new copy to end")


def is_orange(rgb) -> bool:
    r, g, b = rgb
    return r > 200 and 100 < g < 180 and b < 80


def test_the_icon_shows_a_paused_echo(desktop, start_tovik, artefacts):
    app = start_with_tray(start_tovik, desktop)
    with Screen(desktop, artefacts) as screen:
        icon = wait_for_tray_icon(desktop)
        region = (icon.x, icon.y, icon.width, icon.height)
        assert screen.grab(*region).count(is_orange) == 0
        # Paused from the tray: the icon gets its orange pause badge.
        choose(desktop, "pause_echo")
        screen.wait_for(region, lambda s: s.count(is_orange) >= 4, UI_TIMEOUT,
                        "the paused icon").save(artefacts / "paused.png")
        # Resumed: the usual icon again.
        choose(desktop, "pause_echo")
        screen.wait_for(region, lambda s: s.count(is_orange) == 0, UI_TIMEOUT,
                        "the usual icon")
    assert app.running()
