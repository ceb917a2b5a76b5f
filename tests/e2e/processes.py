"""Running and ending the programs of the test desktop."""

from __future__ import annotations

import os
import signal
import subprocess
import time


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


def run(argv: list[str], env: dict, timeout: float = 30) -> str:
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise DesktopError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def terminate_group(process: subprocess.Popen, grace: float = 3.0) -> None:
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
