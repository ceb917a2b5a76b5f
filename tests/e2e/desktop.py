"""A private X11 desktop for running Tovik: Xvfb with RandR monitors, openbox,
picom, a tray host and a known desktop colour.

Used by the end-to-end tests (conftest.py), by scripts/run's demo and by
bench/idle.py. Everything it starts runs in its own process group and is
torn down by stop(), also when a caller fails half-way.
"""

from __future__ import annotations

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from Xlib import X, Xatom, display as xdisplay

HERE = Path(__file__).resolve().parent


class DesktopError(RuntimeError):
    pass


def wait_until(predicate, timeout: float, what: str, interval: float = 0.02):
    """Polls predicate until it returns something truthy; raises after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


@dataclass(frozen=True)
class Monitor:
    """A RandR monitor in physical pixels of the root window."""

    name: str
    x: int
    y: int
    width: int
    height: int

    def centre(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2

    def xrandr_geometry(self) -> str:
        # Millimetres for 96 dpi, so that Qt sees a scale factor of 1.
        return (f"{self.width}/{round(self.width * 25.4 / 96)}"
                f"x{self.height}/{round(self.height * 25.4 / 96)}+{self.x}+{self.y}")


def side_by_side(count: int, width: int = 1920, height: int = 1080) -> list[Monitor]:
    names = "ABCDEFGH"
    return [Monitor(f"Mon{names[i]}", i * width, 0, width, height) for i in range(count)]


TWO_MONITORS = side_by_side(2)
THREE_MONITORS = side_by_side(3)

# Desktop colour, chosen to differ from every colour Qt or openbox paint by default.
DESKTOP_COLOUR = (32, 96, 160)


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


class VirtualDesktop:
    """Xvfb + openbox + picom + trayer with RandR monitors and a desktop colour."""

    def __init__(self, monitors: list[Monitor] = TWO_MONITORS, *,
                 colour: tuple[int, int, int] = DESKTOP_COLOUR,
                 workdir: Path | None = None,
                 window_manager: bool = True, compositor: bool = True, tray: bool = True,
                 focus_window: bool = True):
        self.default_monitors = list(monitors)
        self.width = max(m.x + m.width for m in monitors)
        self.height = max(m.y + m.height for m in monitors)
        self.colour = colour
        self._own_workdir = workdir is None
        self.workdir = Path(workdir or tempfile.mkdtemp(prefix="tovik-desktop-"))
        self._with_wm, self._with_compositor, self._with_tray = (
            window_manager, compositor, tray)
        self._with_focus_window = focus_window
        self.focus_window: TestWindow | None = None
        self._processes: list[tuple[str, subprocess.Popen]] = []
        self._logs: list = []
        self.display = ""
        self.runtime_dir = ""

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self) -> "VirtualDesktop":
        try:
            self.workdir.mkdir(parents=True, exist_ok=True)
            self.runtime_dir = tempfile.mkdtemp(prefix="runtime-", dir=self.workdir)
            os.chmod(self.runtime_dir, 0o700)
            self._start_xserver()
            self.set_monitors(self.default_monitors)
            self.publish_desktop_colour()
            if self._with_wm:
                self._spawn("openbox", ["openbox", "--sm-disable"])
                wait_until(self._window_manager_ready, 15, "openbox")
            if self._with_compositor:
                self._spawn("picom", ["picom", "--backend", "xrender", "--config", "/dev/null"])
                wait_until(lambda: self.selection_owner("_NET_WM_CM_S0"), 15, "picom")
            if self._with_tray:
                self._spawn("trayer", [
                    "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                    "--width", "200", "--height", "32", "--SetDockType", "true",
                    "--expand", "false", "--transparent", "false"])
                wait_until(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), 15, "trayer")
            if self._with_focus_window:
                # Keys reach listen-only input hooks promptly only while some
                # window has the focus, as on a real desktop.
                self.focus_window = self.spawn_window(
                    "Presenter's editor", 40, 40, 320, 200, (240, 240, 230), focus=True)
                wait_until(self._focus_window_focused, 10, "the focused window")
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self) -> None:
        # Clients first, the X server last.
        if self.focus_window:
            self.focus_window.close()
            self.focus_window = None
        for name, process in reversed(self._processes):
            _terminate_group(process)
        self._processes.clear()
        for log in self._logs:
            log.close()
        self._logs.clear()
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def env(self, extra: dict | None = None) -> dict:
        """The environment of a program that runs on this desktop."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
                            "QT_QPA_PLATFORM", "XAUTHORITY")}
        env["DISPLAY"] = self.display
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env.update(extra or {})
        return env

    def _spawn(self, name: str, argv: list[str], **kwargs) -> subprocess.Popen:
        log = open(self.workdir / f"{name}.log", "wb")
        self._logs.append(log)
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   env=self.env(), start_new_session=True, **kwargs)
        self._processes.append((name, process))
        return process

    def _start_xserver(self) -> None:
        read_end, write_end = os.pipe()
        try:
            self._spawn("Xvfb", [
                "Xvfb", "-displayfd", str(write_end),
                "-screen", "0", f"{self.width}x{self.height}x24",
                "+extension", "RANDR", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline:
                    raise DesktopError("Xvfb did not report its display number")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise DesktopError(
                        f"Xvfb exited: {(self.workdir / 'Xvfb.log').read_text()[-2000:]}")
                number += chunk
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.display = f":{int(number)}"

    def check_alive(self) -> None:
        for name, process in self._processes:
            if process.poll() is not None:
                raise DesktopError(f"{name} exited with status {process.returncode}")

    # -- X queries ----------------------------------------------------------

    def connect(self) -> xdisplay.Display:
        return xdisplay.Display(self.display)

    def selection_owner(self, selection: str) -> int:
        d = self.connect()
        try:
            owner = d.get_selection_owner(d.intern_atom(selection))
            return owner if isinstance(owner, int) else owner.id
        finally:
            d.close()

    def _window_manager_ready(self) -> bool:
        d = self.connect()
        try:
            prop = d.screen().root.get_full_property(
                d.intern_atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
            return bool(prop and prop.value[0])
        finally:
            d.close()

    def focused_window(self) -> int:
        d = self.connect()
        try:
            focus = d.get_input_focus().focus
            return focus if isinstance(focus, int) else focus.id
        finally:
            d.close()

    def _focus_window_focused(self) -> bool:
        return self.focused_window() == self.focus_window.id

    def publish_desktop_colour(self) -> None:
        """Fills a root pixmap with the desktop colour and publishes it the way
        wallpaper setters do, so that picom paints it behind every window."""
        d = self.connect()
        try:
            screen = d.screen()
            root = screen.root
            r, g, b = self.colour
            pixmap = root.create_pixmap(self.width, self.height, screen.root_depth)
            gc = pixmap.create_gc(foreground=(r << 16) | (g << 8) | b)
            pixmap.fill_rectangle(gc, 0, 0, self.width, self.height)
            for name in ("_XROOTPMAP_ID", "ESETROOT_PMAP_ID"):
                root.change_property(d.intern_atom(name), Xatom.PIXMAP, 32, [pixmap.id])
            root.change_attributes(background_pixmap=pixmap)
            root.clear_area(0, 0, 0, 0)
            # The pixmap must outlive this connection (Xvfb runs with -noreset).
            d.set_close_down_mode(X.RetainPermanent)
            d.sync()
        finally:
            d.close()

    # -- monitors -----------------------------------------------------------

    def xrandr(self, *args: str) -> str:
        return run(["xrandr", *args], env=self.env())

    def monitors(self) -> list[Monitor]:
        """The RandR monitors as `xrandr --listmonitors` reports them."""
        result = []
        for line in self.xrandr("--listmonitors").splitlines()[1:]:
            # " 0: MonA 1920/508x1080/286+0+0  screen"
            fields = line.split()
            name = fields[1].lstrip("+*")
            geometry = fields[2]
            size, x, y = geometry.split("+")
            width, height = (int(part.split("/")[0]) for part in size.split("x"))
            result.append(Monitor(name, int(x), int(y), width, height))
        return result

    def add_monitor(self, monitor: Monitor, output: str = "none") -> None:
        self.xrandr("--setmonitor", monitor.name, monitor.xrandr_geometry(), output)

    def remove_monitor(self, name: str) -> None:
        self.xrandr("--delmonitor", name)

    def set_monitors(self, monitors: list[Monitor]) -> None:
        """Makes the monitor list exactly `monitors`, in that order. The first
        is bound to the output "screen", which retires RandR's automatic
        monitor; the others to none."""
        if self.monitors() == monitors:
            return
        for current in self.monitors():
            if current.name != "screen":
                self.remove_monitor(current.name)
        for index, monitor in enumerate(monitors):
            self.add_monitor(monitor, "screen" if index == 0 else "none")
        wait_until(lambda: self.monitors() == monitors, 5, f"monitors {monitors}")

    def reset_monitors(self) -> None:
        self.set_monitors(self.default_monitors)

    # -- windows and pixels -------------------------------------------------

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
                     colour: tuple[int, int, int], focus: bool = False) -> "TestWindow":
        return TestWindow(self, name, (x, y, width, height), colour, focus)


class TestWindow:
    """An ordinary managed window of our own (xwindow.py in a child process)
    that reports the button presses it receives."""

    def __init__(self, desktop: VirtualDesktop, name: str, geometry, colour, focus: bool):
        x, y, w, h = geometry
        argv = [sys.executable, str(HERE / "xwindow.py"), "--name", name,
                "--geometry", f"{w}x{h}+{x}+{y}", "--colour", "%02x%02x%02x" % colour]
        if focus:
            argv.append("--focus")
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
        import threading
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self) -> None:
        for line in self.process.stdout:
            fields = line.split()
            if fields and fields[0] == "press":
                self.presses.append(tuple(int(v) for v in fields[1:4]))

    def close(self) -> None:
        _terminate_group(self.process)


def run(argv: list[str], env: dict, timeout: float = 30) -> str:
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise DesktopError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def pixel(png: Path, x: int, y: int) -> tuple[int, int, int]:
    """The colour of one pixel of a screenshot."""
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"1x1+{x}+{y}", "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True, timeout=60).stdout
    # "# ImageMagick pixel enumeration: ...\n0,0: (32,96,160)  #2060A0  srgb(32,96,160)"
    hexcode = next(token for token in out.split() if token.startswith("#") and
                   len(token) in (7, 9) and token[1:].isalnum())
    return int(hexcode[1:3], 16), int(hexcode[3:5], 16), int(hexcode[5:7], 16)


def _terminate_group(process: subprocess.Popen, grace: float = 3.0) -> None:
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    # Children of the group may outlive its leader.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        pass
