"""Screenkey, the peer the benchmarks compare Tovik with: installing it,
starting it on a test desktop and finding its window.

Screenkey is the Debian package `screenkey`; ensure_screenkey() installs it
with apt-get when it is missing.
"""

from __future__ import annotations

import os
import shutil
import subprocess
from pathlib import Path

from Xlib import X, XK
from Xlib.ext import xtest

from desktop import VirtualDesktop, wait_until
from latency_probe import CannotMeasure
from tovikapp import STARTUP_TIMEOUT, Profile

# On screen 0 only, and without a tray icon (the test desktop's tray host
# is an XEmbed one; Screenkey's icon would need an indicator host).
SCREENKEY_ARGS = ["--no-systray", "--scr", "0"]


def ensure_screenkey() -> str:
    """The path of screenkey, installing the Debian package when missing."""
    found = shutil.which("screenkey")
    if found:
        return found
    if os.geteuid() != 0:
        raise CannotMeasure("screenkey is not installed (apt-get install screenkey, as root)")
    print("bench: installing screenkey with apt-get", flush=True)
    install = ["apt-get", "install", "-y", "--no-install-recommends", "screenkey"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    if subprocess.run(install, env=env, stdout=subprocess.DEVNULL).returncode != 0:
        subprocess.run(["apt-get", "update"], env=env, stdout=subprocess.DEVNULL)
        if subprocess.run(install, env=env, stdout=subprocess.DEVNULL).returncode != 0:
            raise CannotMeasure("apt-get could not install screenkey")
    found = shutil.which("screenkey")
    if not found:
        raise CannotMeasure("screenkey installed but not on PATH")
    return found


def screenkey_supports_mouse(program: str) -> bool:
    out = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60)
    return "--mouse" in out.stdout


def screenkey_argv(program: str, mouse: bool) -> list[str]:
    return [program, *SCREENKEY_ARGS] + (["--mouse"] if mouse else [])


def start_screenkey(desktop: VirtualDesktop, argv: list[str], profile: Profile,
                    log: Path) -> subprocess.Popen:
    """Starts Screenkey as the leader of a session of its own, output to `log`."""
    # No accessibility bus on this desktop; without this GTK waits for one.
    env = profile.env(desktop.env(), {"NO_AT_BRIDGE": "1"})
    log.parent.mkdir(parents=True, exist_ok=True)
    with open(log, "ab") as out:
        return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=out, start_new_session=True)


def tap(desktop: VirtualDesktop, keysym_name: str) -> None:
    d = desktop.connect()
    try:
        code = d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
        d.sync()
    finally:
        d.close()


def screenkey_window(desktop: VirtualDesktop, process: subprocess.Popen) -> int:
    """Screenkey's window (WM_CLASS screenkey). It is created when the first
    key is to be shown, then hidden and shown again as keys come and go, so
    keys are tapped until it exists."""
    def find():
        if process.poll() is not None:
            raise CannotMeasure(f"screenkey exited with status {process.returncode}")
        tap(desktop, "a")
        found = subprocess.run(["xdotool", "search", "--class", "^screenkey$"],
                               env=desktop.env(), capture_output=True, text=True, timeout=20)
        windows = [int(w) for w in found.stdout.split()]
        if len(windows) > 1:
            raise CannotMeasure(f"{len(windows)} Screenkey windows: {windows}")
        return windows[0] if windows else None
    return wait_until(find, STARTUP_TIMEOUT, "the Screenkey window", interval=0.5)
