"""What the screen shows in a small area, read fast enough to catch a click
effect of a few hundred milliseconds: regions of the root window grabbed
straight from the X server (a few milliseconds, where `import -window root`
of the whole desktop takes about a second), kinds of colour, and PNG copies
of the grabs for a test's artefacts folder.
"""

from __future__ import annotations

import colorsys
import struct
import time
import zlib
from pathlib import Path
from typing import Callable, Iterator

from Xlib import X

from desktop import DESKTOP_COLOUR, VirtualDesktop

Rgb = tuple[int, int, int]
ColourTest = Callable[[Rgb], bool]


class Shot:
    """A grabbed region of the root window; positions are root coordinates."""

    def __init__(self, x: int, y: int, width: int, height: int, bgrx: bytes, taken_at: float):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.taken_at = taken_at
        self._bgrx = bgrx

    def rgb(self, x: int, y: int) -> Rgb:
        i = ((y - self.y) * self.width + (x - self.x)) * 4
        return self._bgrx[i + 2], self._bgrx[i + 1], self._bgrx[i]

    def pixels(self) -> Iterator[tuple[int, int, Rgb]]:
        data = self._bgrx
        i = 0
        for y in range(self.y, self.y + self.height):
            for x in range(self.x, self.x + self.width):
                yield x, y, (data[i + 2], data[i + 1], data[i])
                i += 4

    def where(self, test: ColourTest) -> list[tuple[int, int]]:
        """The points whose colour passes the test."""
        return [(x, y) for x, y, rgb in self.pixels() if test(rgb)]

    def count(self, test: ColourTest) -> int:
        return sum(1 for _, _, rgb in self.pixels() if test(rgb))

    def colours(self, test: ColourTest, limit: int = 8) -> list[Rgb]:
        """A few distinct colours that pass the test, for failure messages."""
        found: list[Rgb] = []
        for _, _, rgb in self.pixels():
            if test(rgb) and rgb not in found:
                found.append(rgb)
                if len(found) == limit:
                    break
        return found

    def same_as(self, other: "Shot") -> bool:
        return ((self.x, self.y, self.width, self.height) ==
                (other.x, other.y, other.width, other.height) and self._bgrx == other._bgrx)

    def differences(self, other: "Shot", tolerance: int = 40) -> int:
        """How many pixels of two grabs of the same size differ by more than
        `tolerance` in some channel."""
        assert (self.width, self.height) == (other.width, other.height)
        a, b = self._bgrx, other._bgrx
        return sum(1 for i in range(0, len(a), 4)
                   if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]),
                          abs(a[i + 2] - b[i + 2])) > tolerance)

    def save(self, path: Path) -> Path:
        """Writes the region as a PNG (no imaging library needed)."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        rows = bytearray()
        stride = self.width * 4
        for row in range(self.height):
            line = self._bgrx[row * stride:(row + 1) * stride]
            rgb = bytearray(self.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows += b"\x00" + rgb

        def chunk(kind: bytes, body: bytes) -> bytes:
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                         chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
        return path


class Screen:
    """One connection to the desktop's X server, kept open so that a grab
    costs only its round trip."""

    def __init__(self, desktop: VirtualDesktop, artefacts: Path | None = None):
        self.desktop = desktop
        # Where the last grab of a wait that timed out is kept.
        self.artefacts = artefacts
        self._timeouts = 0
        self._display = desktop.connect()
        self._root = self._display.screen().root

    def close(self) -> None:
        self._display.close()

    def __enter__(self) -> "Screen":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def grab(self, x: int, y: int, width: int, height: int) -> Shot:
        image = self._root.get_image(x, y, width, height, X.ZPixmap, 0xffffffff)
        taken_at = time.monotonic()
        # A 24-bit root as Xvfb has it: four bytes a pixel, blue first.
        if image.depth != 24 or len(image.data) != width * height * 4:
            raise RuntimeError(f"unexpected root image: depth {image.depth}, "
                               f"{len(image.data)} bytes for {width}x{height}")
        return Shot(x, y, width, height, bytes(image.data), taken_at)

    def grab_around(self, x: int, y: int, radius: int) -> Shot:
        return self.grab(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1)

    def wait_for(self, region: tuple[int, int, int, int], condition: Callable[[Shot], bool],
                 timeout: float, what: str) -> Shot:
        """Grabs the region until a grab meets the condition and returns
        that grab; raises AssertionError after `timeout` seconds, keeping the
        last grab in the artefacts folder."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.grab(*region)
            if condition(shot):
                return shot
            if time.monotonic() >= deadline:
                kept = ""
                if self.artefacts:
                    self._timeouts += 1
                    path = shot.save(self.artefacts / f"timeout-{self._timeouts}.png")
                    kept = f" (last grab: {path})"
                raise AssertionError(f"timed out after {timeout:.2f} s waiting for {what}{kept}")
            time.sleep(0.01)


def around(x: int, y: int, radius: int) -> tuple[int, int, int, int]:
    """The square region of side 2*radius+1 centred on (x, y)."""
    return x - radius, y - radius, 2 * radius + 1, 2 * radius + 1


# -- kinds of colour --------------------------------------------------------------
# Effects are translucent and antialiased, so their pixels are blends with
# the desktop blue (hue 210 degrees); the tests look at the hue rather than
# at exact values.

def _hsv(rgb: Rgb) -> tuple[float, float, float]:
    h, s, v = colorsys.rgb_to_hsv(*(c / 255 for c in rgb))
    return h * 360, s, v


def near(colour: Rgb, tolerance: int = 8) -> ColourTest:
    return lambda rgb: all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def unlike(colour: Rgb, tolerance: int = 8) -> ColourTest:
    test = near(colour, tolerance)
    return lambda rgb: not test(rgb)


is_desktop = near(DESKTOP_COLOUR)
not_desktop = unlike(DESKTOP_COLOUR)


def is_cyan(rgb: Rgb) -> bool:
    h, s, v = _hsv(rgb)
    return 165 <= h <= 200 and s >= 0.6 and v >= 0.6


def is_magenta_or_pink(rgb: Rgb) -> bool:
    # Magenta (300 degrees) and deep pink (328 degrees), also half blended
    # with the desktop blue.
    h, s, v = _hsv(rgb)
    return 265 <= h <= 345 and s >= 0.5 and v >= 0.5


def is_green_or_cyan(rgb: Rgb) -> bool:
    # A stroke that turns from cyan or magenta to light green as it fades.
    h, s, v = _hsv(rgb)
    return 90 <= h <= 200 and s >= 0.35 and v >= 0.55


def is_red(rgb: Rgb) -> bool:
    h, s, v = _hsv(rgb)
    return (h <= 12 or h >= 348) and s >= 0.7 and v >= 0.6


def is_light_blue(rgb: Rgb) -> bool:
    # The notice's information blue (229, 246, 253): pale, but bluer than white.
    r, g, b = rgb
    return r >= 200 and g >= 225 and b >= 240 and b - r >= 15


def is_white(rgb: Rgb) -> bool:
    return min(rgb) >= 235 and max(rgb) - min(rgb) <= 10
