"""Tovik on a private X server that is killed under it, after some keys.

Shared by test_x_server_loss.py and bench/x_server_loss.py: each run starts
its own Xvfb (the shared desktop of the suite cannot be killed by one test),
starts Tovik with the bus log on, types until a key reaches the bus, then
kills the X server while more keys are being typed and waits for Tovik to
end.
"""

from __future__ import annotations

import signal
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from desktop import TWO_MONITORS, VirtualDesktop
from tovikapp import STARTUP_TIMEOUT, Profile, TovikApp, bound

KEY_EVENT = "event key-press -> all"


@dataclass(frozen=True)
class Ending:
    status: int               # the exit status; minus the signal number after a signal
    stderr: list[str]         # what Tovik wrote to stderr after the X server died
    seconds: float            # from the kill to the end of the process

    def describe(self) -> str:
        if self.status < 0:
            return f"killed by {signal.Signals(-self.status).name}"
        return f"exit status {self.status}"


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
            app.wait_for_line("Motion boards refresh completed", STARTUP_TIMEOUT)
            # The hook is installed a moment after the boards exist.
            deadline = time.monotonic() + bound(10)
            while True:
                desktop.xdotool("key", "a")
                try:
                    app.wait_for_line(KEY_EVENT, 0.5, exact=False)
                    break
                except TimeoutError:
                    if time.monotonic() > deadline:
                        raise
            typing = subprocess.Popen(
                ["xdotool", "type", "--delay", "1", "the quick brown fox jumps over"],
                env=desktop.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            mark = app.mark()
            killed_at = time.monotonic()
            desktop.kill_xserver(kill_signal)
            status = app.wait_exit(bound(15))
            seconds = time.monotonic() - killed_at
            return Ending(status, app.lines("stderr", since=mark), seconds)
        finally:
            if typing:
                typing.kill()
                typing.wait()
            app.stop()
