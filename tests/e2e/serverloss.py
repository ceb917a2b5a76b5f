"""Tovik on a private X server that is killed under it, after some keys.

Shared by test_x_server_loss.py and bench/x_server_loss.py: each run starts
its own Xvfb (the shared desktop of the suite cannot be killed by one test),
starts Tovik with the bus log on, types until a key reaches the bus, then
kills the X server while a long text is being typed (right away when no key
arrives) and waits for Tovik to end.
"""

from __future__ import annotations

import signal
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from boards import wait_started
from desktop import TWO_MONITORS, VirtualDesktop
from tovikapp import STARTUP_TIMEOUT, Profile, TovikApp, bound

KEY_EVENT = "event key-press -> all"


@dataclass(frozen=True)
class Ending:
    status: int               # the exit status; minus the signal number after a signal
    stderr: list[str]         # what Tovik wrote to stderr after the X server died
    seconds: float            # from the kill to the end of the process
    keys_seen: bool           # keys reached Tovik's bus before the kill

    def describe(self) -> str:
        if self.status < 0:
            return f"killed by {signal.Signals(-self.status).name}"
        return f"exit status {self.status}"


def type_until_a_key_arrives(desktop: VirtualDesktop, app: TovikApp) -> bool:
    """Presses a key until one reaches the bus. The hook is installed a
    moment after the boards exist, and on some starts the X server holds
    recorded keys back for good; the server is killed all the same then."""
    deadline = time.monotonic() + bound(5)
    while time.monotonic() < deadline:
        desktop.xdotool("key", "a")
        try:
            app.wait_for_line(KEY_EVENT, 0.5, exact=False)
            return True
        except TimeoutError:
            pass
    return False


def kill_server_under_tovik(workdir: Path, kill_signal: int = signal.SIGKILL) -> Ending:
    """One run; raises when Tovik does not start or does not end."""
    workdir.mkdir(parents=True, exist_ok=True)
    with VirtualDesktop(TWO_MONITORS, workdir=workdir / "desktop", window_manager=False,
                        compositor=False, tray=False, focus_window=True) as desktop:
        profile = Profile(workdir / "profile")
        app = TovikApp(profile.env(desktop.env(), {"QT_LOGGING_RULES": "tovik.bus.debug=true"}),
                       workdir / "logs")
        app.start()
        typing = None
        try:
            wait_started(app, desktop)
            keys_seen = type_until_a_key_arrives(desktop, app)
            mark = app.mark()
            if keys_seen:
                typing = subprocess.Popen(
                    ["xdotool", "type", "--delay", "1", "the quick brown fox jumps over " * 20],
                    env=desktop.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                app.wait_for_line(KEY_EVENT, bound(10), since=mark, exact=False)
                mark = app.mark()
            killed_at = time.monotonic()
            desktop.kill_xserver(kill_signal)
            status = app.wait_exit(bound(15))
            seconds = time.monotonic() - killed_at
            return Ending(status, app.lines("stderr", since=mark), seconds, keys_seen)
        finally:
            if typing:
                typing.kill()
                typing.wait()
            app.stop()
