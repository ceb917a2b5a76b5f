"""Runs the real Tovik binary with a private profile and watches its output."""

from __future__ import annotations

import os
import signal
import subprocess
import tempfile
import threading
import time
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]

# How long a process may take to start and show its boards: not a property of
# Tovik, so generous (a loaded machine is slow to start anything).
STARTUP_TIMEOUT = 30.0
# Time bounds that Tovik promises (a refresh within 1.5 s, a second copy gone
# within 2 s) are multiplied by this; raise it on a heavily loaded machine.
TIME_SCALE = float(os.environ.get("TOVIK_E2E_TIME_SCALE", "1"))


def bound(seconds: float) -> float:
    """A promised time bound, scaled for the machine."""
    return seconds * TIME_SCALE


def tovik_binary() -> Path:
    return Path(os.environ.get("TOVIK_BIN", REPO / "build" / "src" / "tovik"))


class Profile:
    """A user of their own: HOME, config, data and runtime folders. Copies
    started from one profile see each other (single-instance guard)."""

    def __init__(self, root: Path | None = None):
        self.root = Path(root or tempfile.mkdtemp(prefix="tovik-profile-"))
        self.home = self.root / "home"
        self.config = self.root / "config"
        self.data = self.root / "data"
        self.runtime = self.root / "runtime"
        for folder in (self.home, self.config, self.data, self.runtime):
            folder.mkdir(parents=True, exist_ok=True)
        os.chmod(self.runtime, 0o700)

    def env(self, base: dict, extra: dict | None = None) -> dict:
        env = dict(base)
        env.update(HOME=str(self.home), XDG_CONFIG_HOME=str(self.config),
                   XDG_DATA_HOME=str(self.data), XDG_RUNTIME_DIR=str(self.runtime))
        env.update(extra or {})
        return env


@dataclass(frozen=True)
class Line:
    time: float  # time.monotonic() when it was read
    stream: str  # "stdout" or "stderr"
    text: str


class TovikApp:
    """One Tovik process. Its stdout and stderr are read in background threads,
    kept as timestamped lines and copied to <logdir>/<name>.out and .err."""

    def __init__(self, env: dict, logdir: Path, name: str = "tovik",
                 binary: Path | None = None, arguments: tuple[str, ...] = ()):
        self.binary = Path(binary or tovik_binary())
        self.arguments = list(arguments)
        self.env = env
        self.logdir = Path(logdir)
        self.name = name
        self.process: subprocess.Popen | None = None
        self.started_at = 0.0
        self._lines: list[Line] = []
        self._changed = threading.Condition()
        self._readers: list[threading.Thread] = []

    def start(self) -> "TovikApp":
        if not self.binary.exists():
            raise FileNotFoundError(f"{self.binary} not built (scripts/build)")
        self.logdir.mkdir(parents=True, exist_ok=True)
        self.started_at = time.monotonic()
        self.process = subprocess.Popen(
            [str(self.binary), *self.arguments], env=self.env, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        for stream, pipe in (("stdout", self.process.stdout), ("stderr", self.process.stderr)):
            suffix = "out" if stream == "stdout" else "err"
            reader = threading.Thread(
                target=self._read, args=(stream, pipe, self.logdir / f"{self.name}.{suffix}"),
                daemon=True)
            reader.start()
            self._readers.append(reader)
        return self

    def _read(self, stream: str, pipe, path: Path) -> None:
        with open(path, "w", encoding="utf-8") as log:
            for raw in pipe:
                text = raw.decode("utf-8", "replace").rstrip("\n")
                now = time.monotonic()
                log.write(f"{now - self.started_at:9.3f} {text}\n")
                log.flush()
                with self._changed:
                    self._lines.append(Line(now, stream, text))
                    self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    # -- output -------------------------------------------------------------

    def lines(self, stream: str | None = "stdout", since: int = 0) -> list[str]:
        return [line.text for line in self.records(stream, since)]

    def records(self, stream: str | None = "stdout", since: int = 0) -> list[Line]:
        with self._changed:
            return [line for line in self._lines[since:]
                    if stream is None or line.stream == stream]

    def mark(self) -> int:
        """A position in the output, for waiting only on what comes after it."""
        with self._changed:
            return len(self._lines)

    def wait_for_line(self, text: str, timeout: float, stream: str | None = "stdout",
                      since: int = 0, exact: bool = True) -> Line:
        """The first line (after `since`) equal to `text` (or containing it,
        with exact=False); raises TimeoutError with the output so far."""
        deadline = time.monotonic() + timeout

        def match(line: Line) -> bool:
            if stream is not None and line.stream != stream:
                return False
            return line.text == text if exact else text in line.text

        with self._changed:
            position = since
            while True:
                for line in self._lines[position:]:
                    if match(line):
                        return line
                position = len(self._lines)
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                self._changed.wait(min(left, 0.1))
        tail = "\n".join(f"  [{l.stream}] {l.text}" for l in self._lines[-30:])
        raise TimeoutError(f"no line {text!r} within {timeout} s; last lines:\n{tail}")

    # -- process ------------------------------------------------------------

    @property
    def pid(self) -> int:
        return self.process.pid

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout: float) -> int:
        code = self.process.wait(timeout)
        for reader in self._readers:
            reader.join(5)
        return code

    def kill(self, sig: int = signal.SIGKILL) -> None:
        if self.running():
            os.kill(self.process.pid, sig)

    def stop(self, grace: float = 5.0) -> None:
        if self.process is None:
            return
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
                self.process.wait(grace)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(grace)
            except ProcessLookupError:
                pass
        for reader in self._readers:
            reader.join(5)
