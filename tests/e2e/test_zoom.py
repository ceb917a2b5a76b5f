"""The still zoom: its shortcut freezes the monitor under the pointer and
shows it magnified around the pointer, in physical pixels also on a 4K
monitor at scale 2 beside an ordinary one; moving the pointer pans, the
wheel and Up/Down step the factor, Escape brings the desktop back pixel for
pixel. The drawing shortcut opens a sheet over the zoomed picture, Ctrl+S
saves the zoomed view with its ink, and the ink goes with the zoom."""

import time
from dataclasses import dataclass

import pytest

from boards import board, move_to, start_presenting, toggle_drawing
from desktop import DESKTOP_COLOUR, Monitor, VirtualDesktop, wait_until
from screen import Screen, is_red, near
from echobubble import bubble_background
from test_overlay import bubble_region, shows_bubble
from test_whiteboard_save import Picture, new_pictures, write_user_dirs
from tovikapp import bound
from tray import ITEM_KEYS, click_tray_icon, open_menus

ZOOM_KEY = "ctrl+alt+z"
GREEN = (0, 192, 0)
BLUE = (0, 0, 192)
is_green = near(GREEN, 24)
is_blue = near(BLUE, 24)
is_desktop = near(DESKTOP_COLOUR)


@dataclass(frozen=True)
class Case:
    name: str
    monitors: list
    zoomed: int  # the monitor the pointer zooms
    env: dict


CASES = [
    Case("two HD monitors, the second zoomed",
         [Monitor("MonA", 0, 0, 1920, 1080), Monitor("MonB", 1920, 0, 1920, 1080)], 1, {}),
    Case("a 4K monitor at scale 2 beside an HD one, the 4K zoomed",
         [Monitor("MonA", 0, 0, 3840, 2160), Monitor("MonB", 3840, 0, 1920, 1080)], 0,
         {"QT_SCREEN_SCALE_FACTORS": "MonA=2;MonB=1"}),
]


@pytest.fixture(params=CASES, ids=lambda case: case.name)
def zoom_desktop(request, artefacts):
    case = request.param
    with VirtualDesktop(case.monitors, workdir=artefacts / "desktop") as d, \
            Screen(d, artefacts) as s:
        d.refocus()
        yield case, d, s


class Zoomed:
    """Where a point of a monitor shows while it is zoomed: the point under
    the pointer stays under it, every other one moves `factor` times as far
    from it. In physical pixels, relative to the monitor."""

    def __init__(self, monitor: Monitor, pointer, factor):
        self.monitor, self.pointer, self.factor = monitor, pointer, factor

    def at(self, x, y):
        m, (px, py), f = self.monitor, self.pointer, self.factor
        return (m.x + round(f * x - (f - 1) * px), m.y + round(f * y - (f - 1) * py))


def pixel(screen, x, y):
    return screen.grab(x, y, 1, 1).rgb(x, y)


def wait_pixel(screen, point, test, what):
    screen.wait_for((*point, 1, 1), lambda s: test(s.rgb(*point)), bound(2.0), what)


def pattern(desktop, monitor, name, rel_x, rel_y, colour):
    """A plain window of `colour` on the monitor; its client area (where the
    window manager put it) relative to the monitor."""
    window = desktop.spawn_window(name, monitor.x + rel_x, monitor.y + rel_y, 80, 60, colour)
    info = wait_until(lambda: (i := desktop.window_info(window.id)) and i.viewable and i,
                      bound(5.0), f"the {name} window")
    return window, (info.x - monitor.x, info.y - monitor.y, info.width, info.height)


def inside(box, margin=4):
    """Points well inside a client area: its centre and near its corners."""
    x, y, w, h = box
    return [(x + w // 2, y + h // 2), (x + margin, y + margin), (x + w - 1 - margin, y + h - 1 - margin)]


def beside(box, margin):
    """Points just outside a client area past its right edge, the one its
    window's frame does not cover (a frame is not green either)."""
    x, y, w, h = box
    return [(x + w - 1 + margin, y + margin), (x + w - 1 + margin, y + h - 1 - margin)]


def zoom(app, desktop, n):
    mark = app.mark()
    desktop.xdotool("key", ZOOM_KEY)
    app.wait_for_line(f"Zooming in: motion-board-{n}", bound(2.0), since=mark)


def test_zoom_magnifies_the_monitor_under_the_pointer_pans_steps_and_leaves(
        zoom_desktop, start_tovik, artefacts):
    case, desktop, screen = zoom_desktop
    monitor = case.monitors[case.zoomed]
    other = case.monitors[1 - case.zoomed]
    app = start_presenting(start_tovik, desktop, case.env, on=desktop)
    w, h = monitor.width, monitor.height
    cx, cy = w // 2, h // 2
    green, box = pattern(desktop, monitor, "green", cx - 200, cy - 150, GREEN)
    blue, corner = pattern(desktop, monitor, "blue", w - 160, 60, BLUE)
    for x, y in inside(box):
        wait_pixel(screen, (monitor.x + x, monitor.y + y), is_green, "the green window")
    # The top of the monitor as it is, away from the key echo at the bottom;
    # the editor has the focus, so that no title bar shows another's.
    desktop.refocus()
    top = (monitor.x, monitor.y, w, h // 2)
    before = screen.grab(*top)
    before.save(artefacts / "before.png")
    # Beside the editor, whose title bar shows whether it has the focus.
    other_top = (other.x + 400, other.y, other.width - 400, other.height // 2)
    other_before = screen.grab(*other_top)

    move_to(desktop, monitor.x + cx, monitor.y + cy)
    zoom(app, desktop, case.zoomed)
    at2 = Zoomed(monitor, (cx, cy), 2)
    for x, y in inside(box, 8):
        wait_pixel(screen, at2.at(x, y), is_green, f"{(x, y)} of the green window at 2x")
    # Where the window was, the magnified desktop now shows; the other monitor is as it was.
    gx, gy = box[0] + box[2] // 2, box[1] + box[3] // 2
    assert is_desktop(pixel(screen, monitor.x + gx + box[2] // 2 + 20, monitor.y + gy))
    screen.grab(*top).save(artefacts / "zoomed-2x.png")
    assert screen.grab(*other_top).same_as(other_before)

    # The wheel steps up by 1.25: the window grows away from the pointer.
    desktop.xdotool("click", "4")
    at25 = Zoomed(monitor, (cx, cy), 2.5)
    for x, y in inside(box, 8):
        wait_pixel(screen, at25.at(x, y), is_green, f"{(x, y)} of the green window at 2.5x")
    # A point of the 2x window's edge the 2.5x window has left behind.
    left_behind = at2.at(box[0] + box[2] - 3, box[1] + box[3] - 3)
    wait_pixel(screen, left_behind, is_desktop, "the desktop beside the window at 2.5x")
    # Down steps back to 2x.
    desktop.xdotool("key", "Down")
    wait_pixel(screen, left_behind, is_green, "the window at 2x again")

    # Panning to the top right corner: the picture's corner stays in the
    # monitor's corner, the blue window magnified beside it.
    move_to(desktop, monitor.x + w - 1, monitor.y)
    at_corner = Zoomed(monitor, (w - 1, 0), 2)
    for x, y in inside(corner, 8):
        wait_pixel(screen, at_corner.at(x, y), is_blue, f"{(x, y)} of the blue window panned")
    right = at_corner.at(w - 1, corner[1] + corner[3] // 2)
    assert right[0] == monitor.x + w - 1
    assert pixel(screen, *right) == before.rgb(monitor.x + w - 1, monitor.y + corner[1] + corner[3] // 2)
    screen.grab(*top).save(artefacts / "panned.png")

    # Clicks do not reach the window under the zoom: the picture is Tovik's.
    desktop.xdotool("mousemove", str(at_corner.at(*inside(corner)[0])[0]),
                    str(at_corner.at(*inside(corner)[0])[1]), "click", "1")
    desktop.xdotool("key", "Escape")
    app.wait_for_line(f"Zooming out: motion-board-{case.zoomed}", bound(2.0))
    desktop.refocus()
    screen.wait_for(top, lambda s: s.same_as(before), bound(2.0), "the desktop pixel for pixel")
    assert blue.presses == []
    green.close()
    blue.close()


def pixmap_bytes(desktop, xid):
    """What the X server holds in pixmaps for the client that owns `xid`."""
    d = desktop.connect()
    try:
        reply = d.res_query_client_pixmap_bytes(xid)
        return reply.bytes + (reply.bytes_overflow << 32)
    finally:
        d.close()


# Pointer positions relative to the monitor's centre, each panned to while
# zoomed: the green window stays in view at 2x from all of them.
PANS = [(-150, -100), (100, 50), (-300, -200), (0, 0)]


def test_pans_show_the_picture_the_display_holds_at_the_right_place(
        zoom_desktop, start_tovik, artefacts):
    case, desktop, screen = zoom_desktop
    monitor = case.monitors[case.zoomed]
    app = start_presenting(start_tovik, desktop, case.env, on=desktop)
    w, h = monitor.width, monitor.height
    cx, cy = w // 2, h // 2
    green, box = pattern(desktop, monitor, "green", cx - 200, cy - 150, GREEN)
    for x, y in inside(box):
        wait_pixel(screen, (monitor.x + x, monitor.y + y), is_green, "the green window")
    desktop.refocus()
    tovik = board(desktop, case.zoomed).id

    move_to(desktop, monitor.x + cx, monitor.y + cy)
    zoom(app, desktop, case.zoomed)
    for x, y in inside(box, 8):
        wait_pixel(screen, Zoomed(monitor, (cx, cy), 2).at(x, y), is_green,
                   f"{(x, y)} of the green window at 2x")

    # The display is given its own copy of the monitor's picture after the
    # first frame, and scales it for every pan.
    for dx, dy in PANS:
        pointer = (cx + dx, cy + dy)
        move_to(desktop, monitor.x + pointer[0], monitor.y + pointer[1])
        at = Zoomed(monitor, pointer, 2)
        # Close inside its corners and close beside it: a frame a few
        # pixels off fails.
        for x, y in inside(box, 2):
            wait_pixel(screen, at.at(x, y), is_green, f"{(x, y)} of the window panned to {pointer}")
        for x, y in beside(box, 3):
            wait_pixel(screen, at.at(x, y), is_desktop, f"{(x, y)} beside the window at {pointer}")
    screen.grab(monitor.x, monitor.y, w, h // 2).save(artefacts / "panned.png")
    zoomed_bytes = pixmap_bytes(desktop, tovik)

    desktop.xdotool("key", "Escape")
    app.wait_for_line(f"Zooming out: motion-board-{case.zoomed}", bound(2.0))
    wait_pixel(screen, (monitor.x + box[0] + 10, monitor.y + box[1] + 10), is_green,
               "the green window unzoomed")
    # The copy of the picture goes with the zoom.
    wait_until(lambda: pixmap_bytes(desktop, tovik) <= zoomed_bytes - w * h * 4, bound(2.0),
               "the display's copy of the picture let go")
    green.close()


# The colour of the pattern at each zoom in a row, and the one it must not show.
ZOOMS_IN_A_ROW = [(GREEN, is_green, is_blue), (BLUE, is_blue, is_green)]


def test_each_zoom_shows_the_screen_it_took_from_its_first_frame(
        zoom_desktop, start_tovik, artefacts):
    case, desktop, screen = zoom_desktop
    monitor = case.monitors[case.zoomed]
    app = start_presenting(start_tovik, desktop, case.env, on=desktop)
    cx, cy = monitor.width // 2, monitor.height // 2
    at2 = Zoomed(monitor, (cx, cy), 2)
    for n, (colour, shows, stale) in enumerate(ZOOMS_IN_A_ROW):
        window, box = pattern(desktop, monitor, f"pattern{n}", cx - 200, cy - 150, colour)
        for x, y in inside(box):
            wait_pixel(screen, (monitor.x + x, monitor.y + y), shows, f"pattern {n}")
        desktop.refocus()
        move_to(desktop, monitor.x + cx, monitor.y + cy)
        zoom(app, desktop, case.zoomed)
        # Before any pan: the frame shown on entering, and the copy the
        # display is given of it, both at 2x around the pointer.
        for x, y in inside(box, 2):
            wait_pixel(screen, at2.at(x, y), shows, f"{(x, y)} of pattern {n} at 2x")
            assert not stale(pixel(screen, *at2.at(x, y)))
        for x, y in beside(box, 3):
            wait_pixel(screen, at2.at(x, y), is_desktop, f"{(x, y)} beside pattern {n} at 2x")
        screen.grab(monitor.x, monitor.y, monitor.width, monitor.height // 2).save(
            artefacts / f"zoom-{n}.png")
        mark = app.mark()
        desktop.xdotool("key", "Escape")
        app.wait_for_line(f"Zooming out: motion-board-{case.zoomed}", bound(2.0), since=mark)
        wait_pixel(screen, at2.at(*inside(box)[0]), is_desktop, f"the desktop after zoom {n}")
        window.close()


@pytest.mark.parametrize("held_s", [None, 0.12], ids=["echo shown", "echo fading in"])
def test_the_echo_of_the_zoom_shortcut_is_not_in_the_zoomed_picture(
        desktop, start_tovik, screen, editor_focused, held_s):
    # Held like a hand holds it, the shortcut's echo shows when Z comes up:
    # fully, or still fading in (frames of it on their way to the screen).
    # Zoomed 2x around a point right of and below the bubble, the part of the
    # picture where the bubble was shows at the monitor's left edge, away
    # from the bubble that keeps showing live (and changes as keys come up).
    monitor = Monitor("MonB", 1920, 0, 1920, 1080)
    app = start_presenting(start_tovik, desktop)
    green, box = pattern(desktop, monitor, "green", 1200, 600, GREEN)
    gx, gy = box[0] + box[2] // 2, box[1] + box[3] // 2
    wait_pixel(screen, (monitor.x + gx, monitor.y + gy), is_green, "the green window")
    bx, by, bw, bh = bubble_region(monitor.x)
    bx -= monitor.x
    pointer = (1600, 1040)
    move_to(desktop, monitor.x + pointer[0], pointer[1])
    desktop.refocus()
    desktop.xdotool("keydown", "ctrl", "keydown", "alt", "keydown", "z")
    if held_s is None:
        screen.wait_for(bubble_region(monitor.x), shows_bubble, bound(1.0), "the shortcut's echo")
    else:
        time.sleep(held_s)
    mark = app.mark()
    desktop.xdotool("keyup", "z", "keyup", "alt", "keyup", "ctrl")
    app.wait_for_line("Zooming in: motion-board-1", bound(2.0), since=mark)
    at2 = Zoomed(monitor, pointer, 2)
    wait_pixel(screen, at2.at(gx, gy), is_green, "the green window at 2x")
    left, top = at2.at(bx, by)
    right, bottom = at2.at(bx + bw, by + bh)
    frozen = (monitor.x, top, min(right, monitor.x + 500) - monitor.x, bottom - top)
    assert left < monitor.x + 100 and frozen[2] > 300 and bottom <= monitor.height
    shot = screen.grab(*frozen)
    assert shot.count(bubble_background) == 0, "the echo was taken into the picture"
    assert shot.count(is_desktop) == frozen[2] * frozen[3], "a trace of the echo in the picture"
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Zooming out: motion-board-1", bound(2.0), since=mark)
    green.close()


def test_the_key_echo_shows_over_a_panned_zoom(desktop, start_tovik, screen, editor_focused):
    monitor = Monitor("MonB", 1920, 0, 1920, 1080)
    app = start_presenting(start_tovik, desktop)
    green, box = pattern(desktop, monitor, "green", 760, 400, GREEN)
    gx, gy = box[0] + box[2] // 2, box[1] + box[3] // 2
    wait_pixel(screen, (monitor.x + gx, monitor.y + gy), is_green, "the green window")
    move_to(desktop, monitor.x + 960, 540)
    zoom(app, desktop, 1)
    desktop.xdotool("keydown", "h")
    screen.wait_for(bubble_region(monitor.x), shows_bubble, bound(1.0), "the bubble of H")
    # Each pan shows, and the bubble stays on top of it.
    for pointer in [(800, 450), (1000, 600), (900, 520)]:
        move_to(desktop, monitor.x + pointer[0], pointer[1])
        wait_pixel(screen, Zoomed(monitor, pointer, 2).at(gx, gy), is_green,
                   f"the window panned to {pointer}")
        assert shows_bubble(screen.grab(*bubble_region(monitor.x))), f"no bubble at {pointer}"
    desktop.xdotool("keyup", "h")
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Zooming out: motion-board-1", bound(2.0))
    green.close()


def test_drawing_on_the_zoomed_picture_is_saved_with_it_and_leaves_with_it(
        desktop, start_tovik, profile, screen, artefacts, editor_focused):
    pictures = profile.root / "Shots"
    write_user_dirs(profile, pictures)
    folder = pictures / "Tovik"
    monitor = Monitor("MonB", 1920, 0, 1920, 1080)
    app = start_presenting(start_tovik, desktop)
    green, box = pattern(desktop, monitor, "green", 760, 400, GREEN)
    wait_pixel(screen, (monitor.x + box[0] + 10, monitor.y + box[1] + 10), is_green,
               "the green window")
    pointer = (960, 540)
    move_to(desktop, monitor.x + pointer[0], monitor.y + pointer[1])
    zoom(app, desktop, 1)
    at2 = Zoomed(monitor, pointer, 2)
    gx, gy = box[0] + box[2] // 2, box[1] + box[3] // 2
    wait_pixel(screen, at2.at(gx, gy), is_green, "the zoomed green window")
    # The key echo shows on top of the zoomed picture.
    desktop.xdotool("keydown", "h")
    screen.wait_for(bubble_region(monitor.x), shows_bubble, bound(1.0), "the bubble of H")
    desktop.xdotool("keyup", "h")

    # The drawing shortcut opens the zoom's sheet; a stroke across the picture.
    toggle_drawing(app, desktop, 1)
    start, end = (monitor.x + 300, 200), (monitor.x + 700, 300)
    desktop.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    for i in range(1, 41):
        desktop.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * i // 40),
                        str(start[1] + (end[1] - start[1]) * i // 40))
    desktop.xdotool("mouseup", "1")
    mid = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
    screen.wait_for((mid[0] - 4, mid[1] - 4, 9, 9), lambda s: s.count(is_red) > 0, bound(1.0),
                    "the stroke on the zoomed picture")
    # The view holds still under the ink.
    move_to(desktop, monitor.x + 100, 900)
    assert is_green(pixel(screen, *at2.at(gx, gy)))

    desktop.xdotool("key", "ctrl+s")
    saved, = new_pictures(folder, set(), 1)
    picture = Picture(saved.read_bytes())
    assert (picture.width, picture.height) == (monitor.width, monitor.height)
    zx, zy = at2.at(gx, gy)
    assert is_green(picture.rgb(zx - monitor.x, zy - monitor.y)), "no magnified window"
    ex, ey = at2.at(box[0] + box[2] + 30, gy)
    assert is_desktop(picture.rgb(ex - monitor.x, ey - monitor.y))
    assert any(is_red(picture.rgb(x - monitor.x, y))
               for x in range(mid[0] - 4, mid[0] + 5) for y in range(mid[1] - 4, mid[1] + 5)), \
        "no ink in the picture"

    # Escape leaves the sheet, then the zoom; the ink goes with the picture.
    mark = app.mark()
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Zooming out: motion-board-1", bound(2.0))
    screen.wait_for((mid[0] - 20, mid[1] - 20, 41, 41), lambda s: s.count(is_red) == 0,
                    bound(2.0), "the ink to go")
    wait_pixel(screen, (zx, zy), is_desktop, "the desktop where the zoomed window was")
    # The plain sheet does not have it either.
    toggle_drawing(app, desktop, 1)
    screen.wait_for((monitor.x + 960 - 150, 20, 300, 20),
                    lambda s: s.count(near((255, 255, 255), 16)) >= 1000, bound(1.0),
                    "the plain sheet's tool bar")
    assert screen.grab(mid[0] - 20, mid[1] - 20, 41, 41).count(is_red) == 0
    green.close()


def test_the_tray_item_zooms_the_monitor_under_the_pointer_and_escape_leaves(
        desktop, start_tovik, screen, editor_focused):
    # The tray sits on the first monitor, and so does the pointer beside its menu.
    monitor = Monitor("MonA", 0, 0, 1920, 1080)
    # Where the magnified window shows while the pointer waits beside the
    # menu, above the tray at the bottom right. It opens first: a focus
    # change closes an open menu, and Tovik's start leaves the focus settled.
    green, box = pattern(desktop, monitor, "green", 1100, 400, GREEN)
    gx, gy = box[0] + box[2] // 2, box[1] + box[3] // 2
    wait_pixel(screen, (monitor.x + gx, monitor.y + gy), is_green, "the green window")
    app = start_presenting(start_tovik, desktop)
    menu = click_tray_icon(desktop)
    pointer = (menu.x - 200 - monitor.x, menu.y - 200 - monitor.y)
    mark = app.mark()
    desktop.xdotool("key", "--delay", "50", *ITEM_KEYS["zoom"], "Return")
    wait_until(lambda: not open_menus(desktop), bound(10.0), "the tray menu to close")
    app.wait_for_line("Zooming in: motion-board-0", bound(2.0), since=mark)
    at2 = Zoomed(monitor, pointer, 2)
    corner = at2.at(box[0] + box[2] - 5, box[1] + box[3] - 5)
    assert 0 <= corner[0] < monitor.width and 0 <= corner[1] < monitor.height, (pointer, corner)
    wait_pixel(screen, corner, is_green, "the green window magnified around the pointer")
    desktop.xdotool("key", "Escape")
    app.wait_for_line("Zooming out: motion-board-0", bound(2.0), since=mark)
    wait_pixel(screen, (monitor.x + gx, monitor.y + gy), is_green, "the green window as it was")
    green.close()
