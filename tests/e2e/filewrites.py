"""Counting the times a file is written, as inotify reports them, and a
slider drag that makes a settings panel write its file.

A file saved atomically shows as a rename onto its name (IN_MOVED_TO); one
rewritten in place as a close after writing (IN_CLOSE_WRITE). Either is one
write. Only the standard library: inotify through ctypes."""

from __future__ import annotations

import ctypes
import os
import struct
import time
from pathlib import Path

IN_CLOSE_WRITE = 0x00000008
IN_MOVED_TO = 0x00000080
IN_NONBLOCK = 0o4000
IN_CLOEXEC = 0o2000000
_EVENT = struct.Struct("iIII")  # wd, mask, cookie, len; then len bytes of name

_libc = ctypes.CDLL("libc.so.6", use_errno=True)


class FileWrites:
    """Watches one file's folder from creation until close(); count() gives
    the writes of that file so far. The folder must exist."""

    def __init__(self, path: Path):
        self.name = path.name.encode()
        self._fd = _libc.inotify_init1(IN_NONBLOCK | IN_CLOEXEC)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if _libc.inotify_add_watch(self._fd, str(path.parent).encode(),
                                   IN_CLOSE_WRITE | IN_MOVED_TO) < 0:
            os.close(self._fd)
            raise OSError(ctypes.get_errno(), f"inotify_add_watch {path.parent}")
        self._writes: list[float] = []  # time.monotonic() when each was read

    def _drain(self) -> None:
        while True:
            try:
                data = os.read(self._fd, 65536)
            except BlockingIOError:
                return
            now = time.monotonic()
            offset = 0
            while offset < len(data):
                _, mask, _, length = _EVENT.unpack_from(data, offset)
                name = data[offset + _EVENT.size:offset + _EVENT.size + length].rstrip(b"\0")
                offset += _EVENT.size + length
                if name == self.name and mask & (IN_CLOSE_WRITE | IN_MOVED_TO):
                    self._writes.append(now)

    def count(self) -> int:
        self._drain()
        return len(self._writes)

    def close(self) -> None:
        os.close(self._fd)

    def __enter__(self) -> "FileWrites":
        return self

    def __exit__(self, *exc) -> None:
        self.close()


def drag(desktop, start: tuple[int, int], end_x: int, seconds: float, steps: int = 100) -> float:
    """Presses the left button at `start`, moves to `end_x` on the same row
    in `steps` even moves over `seconds`, and releases there. One xdotool
    run, so that the moves come at an even pace. Gives the time it took."""
    x, y = start
    commands = ["mousemove", str(x), str(y), "mousedown", "1"]
    for step in range(1, steps + 1):
        commands += ["sleep", f"{seconds / steps:.3f}",
                     "mousemove", str(round(x + (end_x - x) * step / steps)), str(y)]
    commands += ["mouseup", "1"]
    began = time.monotonic()
    desktop.xdotool(*commands)
    return time.monotonic() - began
