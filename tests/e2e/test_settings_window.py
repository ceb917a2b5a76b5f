"""The settings window: it opens on the Mouse tab, each tab of the bar shows
its own panel in the grey panel area, the Mouse panel stores what the user
changes with its message (also when the window is closed with a number
typed, and never a number made of letters), and the About tab shows the
application's icon and the name the host gives.

Controls are found from the page's "Control geometry:" debug line (global
pixels of each named control), written when a panel is shown."""

import json
import time

import pytest

from boards import console, settings_path, wait_ready, write_settings
from console import (PANEL_AREA, PRIMARY, WHITE, click_tab, shown_console, tab_marker,
                     wait_notice, wait_settled_panel)
from desktop import wait_until
from screen import Screen, near
from settingstabs import CONSOLE_DEBUG, centre, click, wait_geometry
from tovikapp import bound

# A control each panel names, by tab.
PANEL_CONTROLS = {1: "mouse.enableClickEffect", 2: "keyboard.enableKeyboardEcho",
                  3: "drawing.toggleMode", 4: "general.autoStart", 5: "about.visitWebsite"}


def stored_mouse(profile) -> dict:
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["mouse"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return {}  # not written yet, or caught half-way through a save


@pytest.fixture
def console_app(desktop, start_tovik, profile):
    """Tovik ready with English texts and its settings window shown; gives the
    app, the window and the Mouse panel's control geometry."""
    write_settings(profile, {"language": "en-US"})
    app = start_tovik(CONSOLE_DEBUG)
    wait_ready(app, desktop)
    window = shown_console(desktop)
    # The page opens on the Mouse tab.
    return app, window, wait_settled_panel(app, PANEL_CONTROLS[1])


def test_tabs_show_their_panels_in_the_panel_area(console_app, desktop, artefacts):
    app, window, opened = console_app
    with Screen(desktop, artefacts) as screen:
        for step, n in enumerate([1, 2, 3, 4, 5, 1]):
            if step == 0:
                geometry = opened
            else:
                mark = app.mark()
                click_tab(desktop, window, n)
                geometry = wait_geometry(app, PANEL_CONTROLS[n], mark)
            x, y, w, h = geometry[PANEL_CONTROLS[n]]
            assert x > window.x + 96, "panels stand right of the tab bar"
            shot = screen.grab(window.x, window.y, window.width, window.height)
            shot.save(artefacts / f"tab-{step}-{n}.png")
            # The selected tab carries the marker; the others do not.
            for tab in range(1, 6):
                mx, my = tab_marker(window, tab)
                colour = shot.rgb(mx, my)
                assert near(PRIMARY, 24)(colour) == (tab == n), (n, tab, colour)
            # The grey panel area, below whatever the panel shows.
            assert near(PANEL_AREA, 2)(shot.rgb(window.x + window.width - 30,
                                                window.y + window.height - 40))
            # The first four panels stand on a white card; the About panel has none.
            card_point = (window.x + 96 + 24 + 8, y)
            assert near(WHITE, 2)(shot.rgb(*card_point)) == (n != 5), (n, shot.rgb(*card_point))


def test_switch_off_is_stored_with_its_message(console_app, desktop, profile):
    app, _, geometry = console_app
    assert stored_mouse(profile).get("enableClickEffect", True) is True
    mark = app.mark()
    click(desktop, centre(geometry, "mouse.enableClickEffect"))
    wait_notice(app, mark, "success", "Click effect disabled")
    mouse = wait_until(lambda: (m := stored_mouse(profile)) and
                       m.get("enableClickEffect") is False and m, bound(2.0),
                       "enableClickEffect false in settings.bin")
    assert mouse["clickEffectType"] == "ripple"


def test_typed_scale_is_clamped_and_stored_on_leaving_the_field(console_app, desktop, profile):
    app, _, geometry = console_app
    mark = app.mark()
    click(desktop, centre(geometry, "mouse.scale.field"))
    desktop.xdotool("key", "ctrl+a", "type", "7")
    desktop.xdotool("key", "Tab")
    wait_notice(app, mark, "success", "Scale updated")
    wait_until(lambda: stored_mouse(profile).get("scale") == 5, bound(2.0),
               "scale 5 in settings.bin")


def test_typed_speed_is_stored_when_the_window_is_closed(console_app, desktop, profile):
    app, window, geometry = console_app
    mark = app.mark()
    click(desktop, centre(geometry, "mouse.speed.field"))
    desktop.xdotool("key", "ctrl+a", "type", "3")
    desktop.close_window(window.id)
    wait_until(lambda: not ((info := console(desktop)) and info.viewable), bound(2.0),
               "the settings window to close")
    wait_notice(app, mark, "success", "Speed updated")
    wait_until(lambda: stored_mouse(profile).get("speed") == 3, bound(2.0),
               "speed 3 in settings.bin")
    assert app.lines("stderr") == []


def test_letters_typed_into_a_number_field_are_refused(console_app, desktop, profile):
    app, _, geometry = console_app
    mark = app.mark()
    click(desktop, centre(geometry, "mouse.speed.field"))
    # The field shows 1; its text selected, the letters would replace it.
    desktop.xdotool("key", "ctrl+a", "type", "flkLL")
    desktop.xdotool("key", "Tab")
    # Leaving the field commits the number it still shows.
    wait_notice(app, mark, "success", "Speed updated")
    speed = wait_until(lambda: (m := stored_mouse(profile)) and "speed" in m and m["speed"],
                       bound(2.0), "speed in settings.bin")
    assert speed == 1 and isinstance(speed, int), speed


def blue(rgb) -> bool:
    r, g, b = rgb
    return b > 150 and b > r + 60


def test_about_tab_shows_icon_and_the_hosts_name(console_app, desktop, artefacts):
    app, window, _ = console_app
    mark = app.mark()
    click_tab(desktop, window, 5)
    geometry = wait_geometry(app, "about.name", mark)
    with Screen(desktop, artefacts) as screen:
        # The icon: the blue of its brush stands out of the grey panel area.
        ix, iy, iw, ih = geometry["about.icon"]
        assert (iw, ih) == (96, 96)
        icon = screen.wait_for((ix, iy, iw, ih), lambda s: s.count(blue) > 300, bound(2.0),
                               "the icon's blue brush")
        icon.save(artefacts / "about-icon.png")
        # The name heading: "Tovik" in bold is far wider than the "..." shown before the answer.
        nx, ny, nw, nh = geometry["about.name"]

        def ink_width(shot):
            dark = [x for x, _, rgb in shot.pixels() if max(rgb) < 90]
            return max(dark) - min(dark) if dark else 0
        heading = screen.wait_for((nx, ny, nw, nh), lambda s: ink_width(s) > 80, bound(2.0),
                                  "the name from the host")
        heading.save(artefacts / "about-name.png")


def test_window_icon_comes_in_the_sizes_window_managers_show(console_app, desktop):
    """The settings window's icon reaches the window manager in the small
    sizes it draws, each a picture of the artwork, not as the 512 px file."""
    from Xlib import X

    _, window, _ = console_app
    d = desktop.connect()
    try:
        prop = d.create_resource_object("window", window.id).get_full_property(
            d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType, sizehint=1 << 20)
    finally:
        d.close()
    assert prop is not None, "no _NET_WM_ICON"
    values, pictures, i = list(prop.value), {}, 0
    while i + 2 <= len(values):
        width, height = values[i], values[i + 1]
        pictures[(width, height)] = values[i + 2:i + 2 + width * height]
        i += 2 + width * height
    assert sorted(pictures) == [(16, 16), (32, 32), (48, 48), (64, 64)]
    for pixels in pictures.values():
        opaque = sum(1 for argb in pixels if argb >> 24 == 0xFF)
        assert 0 < opaque < len(pixels)  # artwork on a clear ground


def test_the_window_does_not_shrink_below_its_rows(desktop, start_tovik):
    # Dragged or sized as small as the window manager lets: the window keeps
    # the width and height at which every panel's rows fit.
    app = start_tovik()
    wait_ready(app, desktop)
    shown = shown_console(desktop)
    desktop.xdotool("windowsize", "--sync", str(shown.id), "100", "100")
    time.sleep(0.3)  # let a refusal settle; the size is read, not timed
    info = console(desktop)
    assert info.width >= 760 and info.height >= 560, (info.width, info.height)
    assert app.running()
