"""The Keyboard tab of the settings window: a typed offset stored live and
again on leaving the field, also when the field is left by choosing another
tab, the sample bubble on every board while the X offset slider is dragged
or a number is typed and gone after the commit, and a preset picked in the
text-colour picker stored live and again when the picker closes, with its
message.

Controls are found from the page's "Control geometry:" debug line (global
pixels of each named control), which the panel and the picker write when
they are shown."""

import json

import pytest

from boards import console, settings_path, wait_ready, write_settings
from desktop import wait_until
from screen import near
from settingstabs import CONSOLE_DEBUG, centre, click, open_tab, wait_geometry
from tovikapp import REPO, bound

KEYBOARD_TAB = 2
MONITOR_WIDTH, MONITOR_HEIGHT = 1920, 1080
EM_PX = 16

# The default bubble background, half-transparent black, over the desktop blue.
bubble_background = near((16, 48, 80), 14)


def en_us(key: str) -> str:
    table = json.loads((REPO / "src/pages/shared/catalogue/en-US.json").read_text())
    for part in key.split("."):
        table = table[part]
    return table


def stored_keyboard(profile) -> dict:
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["keyboard"]
    except (FileNotFoundError, json.JSONDecodeError, KeyError):
        return {}  # not written yet, or caught half-way through a save


def wait_stored(profile, what: str, test) -> dict:
    return wait_until(lambda: (k := stored_keyboard(profile)) and test(k) and k,
                      bound(2.0), what)


def bubble_region(monitor_x: int, offset_x: float, offset_y: float = 0):
    # The row's bottom is 80 px above the bottom edge and the bubble is
    # centred 32 px left of the monitor's centre, then moved offsetX em right
    # and offsetY em up.
    cx = monitor_x + MONITOR_WIDTH // 2 - 32 + round(offset_x * EM_PX)
    return cx - 150, MONITOR_HEIGHT - 80 - 70 - round(offset_y * EM_PX), 301, 70


def overlaps(region, window) -> bool:
    x, y, w, h = region
    return not (x + w <= window.x or window.x + window.width <= x or
                y + h <= window.y or window.y + window.height <= y)


def shows_bubble(shot):
    return shot.count(bubble_background) >= 2000


def shows_no_bubble(shot):
    return shot.count(bubble_background) < 50


@pytest.fixture
def keyboard_tab(desktop, start_tovik, profile):
    """Tovik started and ready, its settings window showing the Keyboard tab;
    gives the app and the panel's control geometry. English texts, and clicks
    are not echoed, so that a bubble on a board can only be the sample bubble."""
    write_settings(profile, {"language": "en-US", "keyboard": {"enableClickEcho": False}})
    app = start_tovik(CONSOLE_DEBUG)
    wait_ready(app, desktop)
    return app, open_tab(app, desktop, KEYBOARD_TAB, "keyboard.offsetY.field")


def test_typed_offset_is_stored_live_and_again_on_leaving_the_field(keyboard_tab, desktop,
                                                                     profile):
    app, geometry = keyboard_tab
    click(desktop, centre(geometry, "keyboard.offsetY.field"))
    desktop.xdotool("key", "ctrl+a", "type", "500")
    # The file never keeps the live preview; the boards are told of it.
    wait_stored(profile, "offsetY 500 stored live",
                lambda k: k.get("offsetY") == 500 and k.get("preview") is False)

    desktop.xdotool("key", "Tab")
    stored = wait_stored(profile, "offsetY 500 committed",
                         lambda k: k.get("offsetY") == 500 and k.get("preview") is False)
    assert stored["offsetX"] == 0 and stored["scale"] == 1
    assert not any(line.startswith("Notice") for line in app.lines())
    assert app.lines("stderr") == []


def test_typed_offset_is_committed_when_another_tab_is_chosen(keyboard_tab, desktop, profile,
                                                                screen, artefacts):
    app, geometry = keyboard_tab
    window = console(desktop)
    click(desktop, centre(geometry, "keyboard.offsetY.field"))
    desktop.xdotool("key", "ctrl+a", "type", "3")
    wait_stored(profile, "offsetY 3 stored live", lambda k: k.get("offsetY") == 3)
    regions = [bubble_region(monitor.x, 0, 3) for monitor in desktop.monitors()]
    in_sight = [n for n, region in enumerate(regions) if not overlaps(region, window)]
    assert in_sight, "no board's bubble was in sight"
    for n in in_sight:
        screen.wait_for(regions[n], shows_bubble, bound(1.0), f"the sample bubble on board {n}")

    open_tab(app, desktop, 1, "mouse.enableClickEffect")
    stored = wait_stored(profile, "offsetY 3 committed, the preview ended",
                         lambda k: k.get("offsetY") == 3 and k.get("preview") is not True)
    assert stored["offsetX"] == 0 and stored["scale"] == 1
    for n in in_sight:
        # It fades out over half a second.
        shot = screen.wait_for(regions[n], shows_no_bubble, bound(1.5),
                               f"the sample bubble on board {n} to go")
        shot.save(artefacts / f"no-sample-bubble-{n}.png")
    assert app.lines("stderr") == []


def test_dragging_the_x_offset_shows_the_sample_bubble_until_the_release(
        keyboard_tab, desktop, profile, screen, artefacts):
    app, geometry = keyboard_tab
    window = console(desktop)
    x, y = centre(geometry, "keyboard.offsetX")
    for monitor in desktop.monitors():
        assert shows_no_bubble(screen.grab(*bubble_region(monitor.x, 0))), "a bubble before"

    # The press lands near 0 on the -200..200 track; one move, so that the
    # value stored live is the one shown until the release.
    desktop.xdotool("mousemove", str(x), str(y), "mousedown", "1")
    try:
        desktop.xdotool("mousemove", str(x + 16), str(y))
        live = wait_stored(profile, "a live X offset",
                           lambda k: k.get("preview") is False and k.get("offsetX", 0) >= 8)
        offset = live["offsetX"]
        checked = 0
        for n, monitor in enumerate(desktop.monitors()):
            region = bubble_region(monitor.x, offset)
            if overlaps(region, window):
                continue  # the settings window covers this board's bubble
            shot = screen.wait_for(region, shows_bubble, bound(1.0),
                                   f"the sample bubble on board {n} at offset {offset}")
            shot.save(artefacts / f"sample-bubble-{n}.png")
            checked += 1
        assert checked >= 1, "no board's bubble was in sight"
    finally:
        desktop.xdotool("mouseup", "1")

    committed = wait_stored(profile, "the X offset committed",
                            lambda k: k.get("preview") is False)
    assert committed["offsetX"] == offset
    for n, monitor in enumerate(desktop.monitors()):
        region = bubble_region(monitor.x, committed["offsetX"])
        if not overlaps(region, window):
            # It fades out over half a second.
            screen.wait_for(region, shows_no_bubble, bound(1.5), f"the bubble on board {n} to go")
    assert not any(line.startswith("Notice") for line in app.lines())


def test_preset_picked_is_stored_live_and_again_when_the_picker_closes(keyboard_tab, desktop,
                                                                       profile):
    app, geometry = keyboard_tab
    mark = app.mark()
    click(desktop, centre(geometry, "keyboard.fgColor"))
    picker = wait_geometry(app, "colourPicker.preset.#000000", mark)
    x, y, width, height = geometry["keyboard.fgColor"]
    assert picker["keyboard.fgColor.picker"][:2] == [x, y + height], \
        "the picker opens below the button's left edge"

    click(desktop, centre(picker, "colourPicker.preset.#000000"))
    wait_stored(profile, "black stored live",
                lambda k: k.get("fgColor") == "rgba(0,0,0,1)" and k.get("preview") is False)
    assert not any(line.startswith("Notice") for line in app.lines(since=mark))

    desktop.xdotool("key", "Escape")
    stored = wait_stored(profile, "black committed",
                         lambda k: k.get("fgColor") == "rgba(0,0,0,1)" and
                         k.get("preview") is False)
    assert stored["bgColor"] == "rgba(0,0,0,0.5)"
    app.wait_for_line(f"Notice (success): {en_us('keyboard.messages.fgColorUpdated')}",
                      bound(2.0), since=mark)
    assert app.lines("stderr") == []
