"""The sheet's white and black boards and its pictures: W and K put an opaque
board behind the strokes and the same key takes it away; Ctrl+S writes a PNG
of the monitor as seen (the desktop or the board, with the stroke, without
the tool bar) into the pictures folder, never over a file that is there;
Ctrl+C puts the same picture on the clipboard; a notice says so."""

import os
import pwd
import subprocess
import time
from datetime import datetime, timedelta
from pathlib import Path

import pytest

from boards import move_to, start_presenting
from desktop import DESKTOP_COLOUR, wait_until
from screen import around, is_light_blue, is_red, is_white, near
from test_whiteboard import (END, MONITOR_WIDTH, START, along, draw_stroke, enter_drawing,
                             line_shown, stroke_box)
from tovikapp import bound

pytestmark = pytest.mark.usefixtures("editor_focused")

# A spot of monitor 1 clear of the stroke, the tool bar and the notice.
EMPTY_SPOT = (MONITOR_WIDTH + 300, 800)
is_black = near((0, 0, 0))
is_desktop = near(DESKTOP_COLOUR)
# The notice at the top right of monitor 1, however wide its message makes it.
NOTICE_STRIP = (2 * MONITOR_WIDTH - 24 - 200, 40, 150, 20)


def spot(screen):
    return screen.grab(*EMPTY_SPOT, 1, 1).rgb(*EMPTY_SPOT)


def wait_for_spot(screen, test, what):
    screen.wait_for((*EMPTY_SPOT, 1, 1), lambda s: test(s.rgb(*EMPTY_SPOT)), bound(1.0), what)


def drawing_with_a_stroke(start_tovik, desktop, screen, extra_env=None):
    app = start_presenting(start_tovik, desktop, extra_env)
    move_to(desktop, *START)
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    draw_stroke(desktop)
    screen.wait_for(stroke_box(), line_shown, bound(1.0), "the stroke")
    return app


class Picture:
    """A PNG file read through ImageMagick: size and RGB pixels."""

    def __init__(self, png: bytes):
        size = subprocess.run(["/usr/bin/identify", "-format", "%w %h", "png:-"], input=png,
                              capture_output=True, check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb_bytes = subprocess.run(["/usr/bin/convert", "png:-", "-depth", "8", "rgb:-"],
                                        input=png, capture_output=True, check=True).stdout

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb_bytes[i:i + 3])

    def red_along_stroke(self, dx=-MONITOR_WIDTH):
        """Sample points of the stroke (in monitor 1's coordinates) with red near them."""
        hits = 0
        for t in (0.1, 0.3, 0.5, 0.7, 0.9):
            x, y = along(t, dx)
            hits += any(is_red(self.rgb(px, py))
                        for px in range(x - 4, x + 5) for py in range(y - 4, y + 5))
        return hits

    def count(self, test, x, y, width, height):
        return sum(1 for py in range(y, y + height) for px in range(x, x + width)
                   if test(self.rgb(px, py)))


def check_picture(picture: Picture, background):
    """Monitor 1 as seen: the stroke where it was drawn over `background`, and
    no tool bar at the top centre."""
    assert (picture.width, picture.height) == (MONITOR_WIDTH, 1080)
    assert picture.red_along_stroke() == 5, "the stroke is not where it was drawn"
    x, y = EMPTY_SPOT
    assert background(picture.rgb(x - MONITOR_WIDTH, y)), picture.rgb(x - MONITOR_WIDTH, y)
    bar = (MONITOR_WIDTH // 2 - 150, 20, 300, 20)
    assert picture.count(background, *bar) == 300 * 20, "the tool bar is in the picture"


def test_white_and_black_boards_lie_behind_the_stroke(desktop, start_tovik, screen, artefacts):
    drawing_with_a_stroke(start_tovik, desktop, screen)
    assert is_desktop(spot(screen))
    for key, colour, what in (("w", is_white, "the white board"),
                              ("k", is_black, "the black board straight from white"),
                              ("k", is_desktop, "the desktop again on K"),
                              ("w", is_white, "the white board again"),
                              ("w", is_desktop, "the desktop again on W")):
        desktop.xdotool("key", key)
        wait_for_spot(screen, colour, what)
        shot = screen.wait_for(stroke_box(), line_shown, bound(1.0), f"the stroke on {what}")
        shot.save(artefacts / f"{what.replace(' ', '-')}.png")


def write_user_dirs(profile, pictures: Path):
    (profile.config / "user-dirs.dirs").write_text(f'XDG_PICTURES_DIR="{pictures}"\n')


def new_pictures(folder: Path, known: set, count: int):
    wait_until(lambda: len(set(folder.glob("*.png")) - known) >= count, bound(3.0),
               f"{count} new picture(s) in {folder}")
    # Written whole before the notice: give the writer its moment to close.
    time.sleep(0.2)
    return sorted(set(folder.glob("*.png")) - known)


def test_ctrl_s_saves_the_monitor_as_seen_and_never_replaces_a_file(
        desktop, start_tovik, profile, screen, artefacts):
    pictures = profile.root / "Shots"
    write_user_dirs(profile, pictures)
    folder = pictures / "Tovik"
    # Files already there for the next seconds: a save in any of them must
    # take another name and leave these as they are.
    folder.mkdir(parents=True)
    now = datetime.now()
    kept = {}
    for s in range(0, 120):
        path = folder / f"tovik-{(now + timedelta(seconds=s)):%Y%m%d-%H%M%S}.png"
        path.write_bytes(b"not yours")
        kept[path] = path.read_bytes()

    app = drawing_with_a_stroke(start_tovik, desktop, screen)
    desktop.xdotool("key", "ctrl+s")
    first, = new_pictures(folder, set(kept), 1)
    assert first.name.endswith("-2.png"), first.name
    screen.wait_for(NOTICE_STRIP, lambda s: s.count(is_light_blue) > 0, bound(1.0),
                    "the notice").save(artefacts / "notice.png")
    picture = Picture(first.read_bytes())
    check_picture(picture, is_desktop)
    # The tool bar is back once the picture is taken.
    screen.wait_for((MONITOR_WIDTH + MONITOR_WIDTH // 2 - 150, 20, 300, 20),
                    lambda s: s.count(is_white) >= 1000, bound(1.0), "the tool bar again")

    # A second save, in the same second or the next: a file of its own.
    desktop.xdotool("key", "ctrl+s")
    second, = new_pictures(folder, set(kept) | {first}, 1)
    assert second != first and second.name.rsplit("-", 1)[-1] in ("2.png", "3.png")
    assert Picture(first.read_bytes()).rgb_bytes == picture.rgb_bytes
    for path, content in kept.items():
        assert path.read_bytes() == content, f"{path.name} was replaced"

    # On the black board the picture is the board with the stroke.
    desktop.xdotool("key", "k")
    wait_for_spot(screen, is_black, "the black board")
    desktop.xdotool("key", "ctrl+s")
    third, = new_pictures(folder, set(kept) | {first, second}, 1)
    check_picture(Picture(third.read_bytes()), is_black)
    app.wait_for_line("Board picture saved", bound(1.0), exact=False)


def test_a_pictures_folder_another_user_planted_is_refused(desktop, start_tovik, profile, screen):
    if os.getuid() != 0:
        pytest.skip("needs root to give a folder to another user")
    # The pictures folder is open to all, and someone else made its Tovik folder.
    shared = profile.root / "Shared"
    shared.mkdir()
    os.chmod(shared, 0o1777)
    planted = shared / "Tovik"
    planted.mkdir()
    os.chmod(planted, 0o777)
    os.chown(planted, pwd.getpwnam("nobody").pw_uid, -1)
    write_user_dirs(profile, shared)

    app = drawing_with_a_stroke(start_tovik, desktop, screen)
    desktop.xdotool("key", "ctrl+s")
    line = app.wait_for_line("Board picture failed:", bound(3.0), stream="stderr", exact=False)
    assert "belongs to another user" in line.text, line.text
    assert list(planted.iterdir()) == []


def test_ctrl_c_copies_the_picture_to_the_clipboard(desktop, start_tovik, profile, screen,
                                                   artefacts):
    drawing_with_a_stroke(start_tovik, desktop, screen)
    desktop.xdotool("key", "ctrl+c")
    screen.wait_for(NOTICE_STRIP, lambda s: s.count(is_light_blue) > 0, bound(1.0),
                    "the notice")

    def clipboard_png():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=desktop.env(), capture_output=True, timeout=10)
        return result.stdout if result.returncode == 0 and result.stdout else None

    png = wait_until(clipboard_png, bound(3.0), "a picture on the clipboard")
    (artefacts / "clipboard.png").write_bytes(png)
    check_picture(Picture(png), is_desktop)
    # Nothing was written to a file.
    assert not list(profile.home.rglob("*.png"))


def test_every_paste_reads_the_png_made_at_the_copy(desktop, start_tovik, screen, artefacts):
    """A paste of PNG gets the bytes Tovik encoded once when the picture was
    copied (its own encoder: no row filters, zlib's fastest level), not a PNG
    the toolkit encodes again for each paste (libpng: filtered rows, level 6)."""
    drawing_with_a_stroke(start_tovik, desktop, screen)
    desktop.xdotool("key", "ctrl+c")

    def clipboard_png():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=desktop.env(), capture_output=True, timeout=10)
        return result.stdout if result.returncode == 0 and result.stdout else None

    first = wait_until(clipboard_png, bound(3.0), "a picture on the clipboard")
    second = clipboard_png()
    (artefacts / "pasted.png").write_bytes(first)
    assert second == first
    idat = first.index(b"IDAT") + 4
    # The zlib stream's header: 0x78 0x01 is the fastest level.
    assert first[idat:idat + 2] == b"\x78\x01", first[idat:idat + 2].hex()
    check_picture(Picture(first), is_desktop)
