"""What a user sees of the windows on an X display: lookup by name, geometry,
stacking, focus, screenshots and pixels. Mixed into VirtualDesktop, which
provides `display`, `env()` and `connect()`.
"""

from __future__ import annotations

import subprocess
import sys
import threading
from dataclasses import dataclass
from pathlib import Path
from typing import TYPE_CHECKING

from Xlib import X

from processes import DesktopError, run, terminate_group

if TYPE_CHECKING:
    from desktop import Monitor

HERE = Path(__file__).resolve().parent


@dataclass
class WindowInfo:
    id: int
    x: int
    y: int
    width: int
    height: int
    map_state: str  # IsViewable, IsUnMapped or IsUnviewable
    override_redirect: bool

    @property
    def viewable(self) -> bool:
        return self.map_state == "IsViewable"


class DesktopWindows:
    """Window queries and input on the desktop's display."""

    def focused_window(self) -> int:
        d = self.connect()
        try:
            focus = d.get_input_focus().focus
            return focus if isinstance(focus, int) else focus.id
        finally:
            d.close()

    def find_windows(self, name_regex: str, only_visible: bool = False) -> list[int]:
        """Windows whose name matches the regular expression (xdotool search)."""
        argv = ["xdotool", "search"]
        if only_visible:
            argv.append("--onlyvisible")
        argv += ["--name", name_regex]
        result = subprocess.run(argv, env=self.env(), capture_output=True, text=True,
                                timeout=20)
        if result.returncode not in (0, 1):
            raise DesktopError(f"xdotool search failed: {result.stderr}")
        return [int(line) for line in result.stdout.split()]

    def window_info(self, window: int) -> WindowInfo | None:
        """xwininfo's view of a window, or None when it no longer exists."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env(),
                                capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            return None
        fields = {}
        for line in result.stdout.splitlines():
            key, sep, value = line.strip().partition(":")
            if sep:
                fields[key.strip()] = value.strip()
        return WindowInfo(
            id=window,
            x=int(fields["Absolute upper-left X"]),
            y=int(fields["Absolute upper-left Y"]),
            width=int(fields["Width"]),
            height=int(fields["Height"]),
            map_state=fields["Map State"],
            override_redirect=fields["Override Redirect State"] == "yes",
        )

    def window_property(self, window: int, name: str) -> str:
        return run(["xprop", "-id", str(window), name], env=self.env()).strip()

    def stacking_order(self) -> list[int]:
        """Top-level windows (children of the root), bottom to top."""
        d = self.connect()
        try:
            return [w.id for w in d.screen().root.query_tree().children]
        finally:
            d.close()

    def viewable_toplevels(self) -> list[tuple[int, int, int, int, int]]:
        """(id, x, y, width, height) of the viewable children of the root."""
        d = self.connect()
        try:
            result = []
            for child in d.screen().root.query_tree().children:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                g = child.get_geometry()
                border = 2 * g.border_width
                result.append((child.id, g.x, g.y, g.width + border, g.height + border))
            return result
        finally:
            d.close()

    def uncovered_point(self, monitor: Monitor, ignore: set[int] = frozenset(),
                        margin: int = 40) -> tuple[int, int]:
        """A point of the monitor that no viewable window covers, apart from
        the windows in `ignore` (for example the boards)."""
        rects = [r for r in self.viewable_toplevels() if r[0] not in ignore]
        step = 40
        for y in range(monitor.y + margin, monitor.y + monitor.height - margin, step):
            for x in range(monitor.x + margin, monitor.x + monitor.width - margin, step):
                if not any(rx - margin <= x < rx + rw + margin and
                           ry - margin <= y < ry + rh + margin
                           for _, rx, ry, rw, rh in rects):
                    return x, y
        raise DesktopError(f"every point of {monitor} is covered by a window")

    def toplevel_of(self, window: int) -> int:
        """The child of the root that holds the window (its frame, if managed)."""
        d = self.connect()
        try:
            root = d.screen().root
            current = d.create_resource_object("window", window)
            while True:
                parent = current.query_tree().parent
                if parent.id == root.id:
                    return current.id
                current = parent
        finally:
            d.close()

    def close_window(self, window: int) -> None:
        """Asks the window manager to close the window, as its close button
        does (_NET_CLOSE_WINDOW, like `wmctrl -c`); openbox then sends the
        client WM_DELETE_WINDOW."""
        from Xlib.protocol import event as xevent
        d = self.connect()
        try:
            root = d.screen().root
            message = xevent.ClientMessage(
                window=d.create_resource_object("window", window),
                client_type=d.intern_atom("_NET_CLOSE_WINDOW"),
                data=(32, [X.CurrentTime, 2, 0, 0, 0]))  # 2: sent on a user's behalf
            root.send_event(message, event_mask=X.SubstructureRedirectMask |
                            X.SubstructureNotifyMask)
            d.sync()
        finally:
            d.close()

    def screenshot(self, path: Path) -> Path:
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        run(["import", "-window", "root", str(path)], env=self.env())
        return path

    def xdotool(self, *args: str) -> str:
        return run(["xdotool", *args], env=self.env())

    def spawn_window(self, name: str, x: int, y: int, width: int, height: int,
                     colour: tuple[int, int, int], focus: bool = False,
                     wm_class: tuple[str, str] | None = None) -> "UserWindow":
        return UserWindow(self, name, (x, y, width, height), colour, focus, wm_class)


class UserWindow:
    """An ordinary managed window of our own (userwindow.py in a child process)
    that reports the button and key presses it receives."""

    def __init__(self, desktop: DesktopWindows, name: str, geometry, colour, focus: bool,
                 wm_class: tuple[str, str] | None = None):
        x, y, w, h = geometry
        argv = [sys.executable, str(HERE / "userwindow.py"), "--name", name,
                "--geometry", f"{w}x{h}+{x}+{y}", "--colour", "%02x%02x%02x" % colour]
        if focus:
            argv.append("--focus")
        if wm_class:
            argv += ["--class", ",".join(wm_class)]
        self.process = subprocess.Popen(argv, env=desktop.env(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, start_new_session=True)
        self.name = name
        line = self.process.stdout.readline().split()
        if len(line) != 2 or line[0] != "ready":
            self.close()
            raise DesktopError(f"test window {name} did not start: {self.process.stderr.read()}")
        self.id = int(line[1])
        self.presses: list[tuple[int, int, int]] = []
        self.keys: list[int] = []  # X key codes
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self) -> None:
        for line in self.process.stdout:
            fields = line.split()
            if fields and fields[0] == "press":
                self.presses.append(tuple(int(v) for v in fields[1:4]))
            elif fields and fields[0] == "key":
                self.keys.append(int(fields[1]))

    def close(self) -> None:
        terminate_group(self.process)


def pixel(png: Path, x: int, y: int) -> tuple[int, int, int]:
    """The colour of one pixel of a screenshot."""
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"1x1+{x}+{y}", "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True, timeout=60).stdout
    # "# ImageMagick pixel enumeration: ...\n0,0: (32,96,160)  #2060A0  srgb(32,96,160)"
    hexcode = next(token for token in out.split() if token.startswith("#") and
                   len(token) in (7, 9) and token[1:].isalnum())
    return int(hexcode[1:3], 16), int(hexcode[3:5], 16), int(hexcode[5:7], 16)
