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
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from Xlib import X, Xatom, display as xdisplay

from processes import DesktopError, run, terminate_group, wait_until
from windows import DesktopWindows, UserWindow, WindowInfo, pixel

__all__ = ["DESKTOP_COLOUR", "THREE_MONITORS", "TWO_MONITORS", "DesktopError", "Monitor",
           "UserWindow", "VirtualDesktop", "WindowInfo", "pixel", "side_by_side",
           "wait_until"]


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


class VirtualDesktop(DesktopWindows):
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
        self.focus_window: UserWindow | None = None
        self._processes: list[tuple[str, subprocess.Popen]] = []
        self._logs: list = []
        self.display = ""
        self.runtime_dir = ""
        self.session_bus = ""

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self) -> "VirtualDesktop":
        try:
            self.workdir.mkdir(parents=True, exist_ok=True)
            # Sockets live here (the session bus, the accessibility bus, Tovik's
            # own), and a socket's path may not exceed 107 bytes: a short
            # folder of its own, not one under a test's long artefact path.
            self.runtime_dir = tempfile.mkdtemp(prefix="tovik-run-")
            os.chmod(self.runtime_dir, 0o700)
            self._start_xserver()
            self._start_session_bus()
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
            terminate_group(process)
        self._processes.clear()
        for log in self._logs:
            log.close()
        self._logs.clear()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def env(self, extra: dict | None = None) -> dict:
        """The environment of a program that runs on this desktop."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "SESSION_MANAGER",
                            "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XAUTHORITY")}
        env["DISPLAY"] = self.display
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        if self.session_bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus
        env.update(extra or {})
        return env

    def _start_session_bus(self) -> None:
        """A session bus of the desktop's own with the accessibility bus on it,
        as a desktop session has: what the programs on it may ask for."""
        socket = Path(self.runtime_dir) / "bus"
        self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                    f"--address=unix:path={socket}"])
        wait_until(socket.exists, 15, "the session bus")
        self.session_bus = f"unix:path={socket}"
        self._spawn("at-spi-bus-launcher",
                    ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(self.accessibility_bus, 15, "the accessibility bus")

    def restart_accessibility_bus(self) -> str:
        """Ends the accessibility bus and its launcher and starts them again,
        as a desktop does after a crash; answers the new bus's address."""
        old = self.accessibility_bus()
        for entry in [e for e in self._processes if e[0] == "at-spi-bus-launcher"]:
            self._processes.remove(entry)
            terminate_group(entry[1])
        self._spawn("at-spi-bus-launcher",
                    ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        return wait_until(lambda: (lambda a: a if a and a != old else "")(
            self.accessibility_bus()), 15, "a new accessibility bus")

    def accessibility_bus(self) -> str:
        """The address of the accessibility bus, or "" while there is none."""
        result = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
             "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
            env=self.env(), capture_output=True, text=True, timeout=10)
        if result.returncode != 0:
            return ""
        return result.stdout.strip().removeprefix("('").removesuffix("',)")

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

    def kill_xserver(self, sig: int = signal.SIGKILL) -> None:
        """Ends the X server under its clients, as a crash or the end of a
        session does; stop() still cleans up the rest."""
        for name, process in self._processes:
            if name == "Xvfb" and process.poll() is None:
                process.send_signal(sig)
                process.wait(15)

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

    def _focus_window_focused(self) -> bool:
        return self.focused_window() == self.focus_window.id

    def refocus(self) -> None:
        """Gives the input focus back to the desktop's focused window, after
        a test that clicked into another window or drew on a board."""
        if not self.focus_window:
            return
        # Asked again until it holds: a window of Tovik's that maps late (the
        # settings window on a loaded machine) may take the focus after a
        # first request.
        deadline = time.monotonic() + 10
        while not self._focus_window_focused():
            if time.monotonic() >= deadline:
                raise TimeoutError("timed out after 10.0 s waiting for the focused window")
            self.xdotool("windowfocus", str(self.focus_window.id))
            asked = time.monotonic()
            while time.monotonic() - asked < 0.5 and not self._focus_window_focused():
                time.sleep(0.02)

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

