"""Runs Tovik on a private two-monitor virtual desktop and plays a short demo:
a click on each monitor and a key chord, with a screenshot after each step.
Then keeps everything running until Ctrl+C (or SIGTERM).

scripts/run uses this when there is no $DISPLAY. Output goes to build/run/
(or the folder given with --out): Tovik's stdout/stderr (tovik.out,
tovik.err), the desktop's logs and screenshots/.
"""

from __future__ import annotations

import argparse
import shutil
import signal
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from boards import wait_started  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from tovikapp import REPO, STARTUP_TIMEOUT, TovikApp  # noqa: E402


# The lines of a refresh pass that found nothing to change.
ROUTINE_PATTERNS = ("Refreshing motion boards...", "Motion boards refresh completed")


def is_routine(text: str) -> bool:
    return (text in ROUTINE_PATTERNS or text.startswith("Found ") and "monitors and" in text
            or text.startswith("Window motion-board-") and text.endswith(" already exists")
            or text.startswith("Resetting window motion-board-"))


def say(text: str) -> None:
    print(f"run: {text}", flush=True)


class Demo:
    def __init__(self, out: Path):
        self.out = out
        self.shots = out / "screenshots"
        self.desktop: VirtualDesktop | None = None
        self.app: TovikApp | None = None
        self.printed = 0

    def echo_output(self, quiet_refresh: bool = False) -> None:
        """Copies Tovik's new output lines to our stdout; with quiet_refresh,
        all but the routine refresh passes (they come every 1.5 s)."""
        records = self.app.records(None, since=self.printed)
        self.printed += len(records)
        for record in records:
            if quiet_refresh and record.stream == "stdout" and is_routine(record.text):
                continue
            stream = "err" if record.stream == "stderr" else "out"
            print(f"tovik[{stream}]: {record.text}", flush=True)

    def shot(self, name: str) -> Path:
        path = self.desktop.screenshot(self.shots / f"{name}.png")
        say(f"screenshot {path}")
        return path

    def start(self) -> None:
        shutil.rmtree(self.shots, ignore_errors=True)
        self.shots.mkdir(parents=True)
        self.desktop = VirtualDesktop(TWO_MONITORS, workdir=self.out / "desktop")
        self.desktop.start()
        say(f"started a private virtual desktop on DISPLAY={self.desktop.display}: "
            f"{self.desktop.width}x{self.desktop.height}, monitors "
            + ", ".join(f"{m.name} {m.width}x{m.height}+{m.x}+{m.y}"
                        for m in self.desktop.monitors()))
        say(f"look at it with: DISPLAY={self.desktop.display} import -window root shot.png "
            f"(or any X client with DISPLAY={self.desktop.display})")

        # Settings persist in the user's own folders; the runtime folder
        # (single-instance lock) belongs to this desktop.
        env = self.desktop.env()
        self.app = TovikApp(env, self.out, "tovik").start()
        say(f"started {self.app.binary} (pid {self.app.pid}); its output is in "
            f"{self.out}/tovik.out and tovik.err")
        wait_started(self.app, self.desktop, len(self.desktop.monitors()))
        self.echo_output()

    def play(self) -> None:
        desktop = self.desktop
        self.shot("01-started")
        boards = {w for w in desktop.find_windows("^Motion Board [0-9]+$")}
        for n, monitor in enumerate(desktop.monitors()):
            x, y = desktop.uncovered_point(monitor, ignore=boards, margin=200)
            say(f"click on monitor {n} at {x},{y}")
            desktop.xdotool("mousemove", str(x), str(y), "click", "1")
            time.sleep(0.2)
            self.shot(f"{n + 2:02d}-click-monitor-{n}")
        say("key chord Shift+A")
        desktop.xdotool("keydown", "shift", "keydown", "a")
        time.sleep(0.2)
        self.shot(f"{len(desktop.monitors()) + 2:02d}-shift-a-held")
        desktop.xdotool("keyup", "a", "keyup", "shift")
        time.sleep(0.2)
        self.echo_output()
        say(f"screenshots are in {self.shots}")

    def wait(self) -> int:
        say("Tovik keeps running; press Ctrl+C to stop it and the desktop")
        say(f"(unchanged board refresh passes are not echoed; see {self.out}/tovik.out)")
        while self.app.running():
            self.echo_output(quiet_refresh=True)
            time.sleep(0.2)
        self.echo_output(quiet_refresh=True)
        say(f"Tovik exited with status {self.app.process.returncode}")
        return self.app.process.returncode or 0

    def stop(self) -> None:
        if self.app:
            self.app.stop()
            self.echo_output()
        if self.desktop:
            self.desktop.stop()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, default=REPO / "build" / "run")
    parser.add_argument("--no-wait", action="store_true",
                        help="stop after the demo instead of running until Ctrl+C")
    args = parser.parse_args()

    # Ctrl+C and SIGTERM end the demo through the same clean-up (SIGINT is
    # ignored by default when started in the background by a script).
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    demo = Demo(args.out)
    try:
        demo.start()
        demo.play()
        return 0 if args.no_wait else demo.wait()
    except KeyboardInterrupt:
        return 0
    finally:
        say("stopping")
        demo.stop()
        say("stopped")


if __name__ == "__main__":
    sys.exit(main())
