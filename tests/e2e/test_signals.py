"""Ending on a signal as the tray's quit ends (status 0, everything given
back), and going on when whoever read Tovik's output has gone away."""

from __future__ import annotations

import select
import signal
import subprocess
import time

import pytest
from Xlib import X, error

from boards import console, wait_ready, wait_started
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound, tovik_binary
from tray import tray_icons, wait_for_tray_icon

GRAVE_KEYCODE = 49  # Alt+` is the default drawing shortcut


def can_grab_drawing_shortcut(desktop) -> bool:
    """Whether another client may grab Alt+` now (Tovik gave it back)."""
    d = desktop.connect()
    try:
        refused = error.CatchError(error.BadAccess)
        d.screen().root.grab_key(GRAVE_KEYCODE, X.Mod1Mask, True, X.GrabModeAsync,
                                 X.GrabModeAsync, onerror=refused)
        d.sync()
        return refused.get_error() is None
    finally:
        d.close()


@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP],
                         ids=["SIGTERM", "SIGINT", "SIGHUP"])
def test_signal_ends_like_quit(desktop, start_tovik, sig):
    app = start_tovik()
    wait_ready(app, desktop)
    wait_for_tray_icon(desktop)
    assert not can_grab_drawing_shortcut(desktop)

    app.kill(sig)
    assert app.wait_exit(STARTUP_TIMEOUT) == 0
    assert app.lines("stderr") == []
    assert console(desktop) is None
    assert tray_icons(desktop) == []
    assert can_grab_drawing_shortcut(desktop)
    # The instance lock is free: the next copy is the running one.
    after = start_tovik(name="after")
    wait_started(after, desktop)
    assert after.running()


def read_until(pipe, text: bytes, timeout: float) -> None:
    deadline = time.monotonic() + timeout
    seen = b""
    while text not in seen:
        left = deadline - time.monotonic()
        assert left > 0, f"no {text!r} within {timeout} s; read {seen[-500:]!r}"
        if select.select([pipe], [], [], left)[0]:
            chunk = pipe.read1(65536)
            assert chunk, f"output ended before {text!r}"
            seen += chunk


def test_output_reader_going_away_is_not_fatal(desktop, profile, artefacts):
    # The bus log writes a line for every key: output on demand.
    env = profile.env(desktop.env(), {"QT_LOGGING_RULES": "tovik.bus.debug=true"})
    with open(artefacts / "tovik.err", "wb") as errors:
        process = subprocess.Popen([str(tovik_binary())], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=errors,
                                   start_new_session=True)
        try:
            read_until(process.stdout, b"Machine ID initialized:", STARTUP_TIMEOUT)
            process.stdout.close()  # the launcher is gone

            desktop.refocus()
            for _ in range(5):
                desktop.xdotool("key", "Pause")
                time.sleep(0.1)
            # Every one of those lines failed to reach a reader: still running.
            with pytest.raises(subprocess.TimeoutExpired):
                process.wait(bound(2.0))
            process.send_signal(signal.SIGTERM)
            assert process.wait(STARTUP_TIMEOUT) == 0
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
