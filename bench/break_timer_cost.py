#!/usr/bin/python3
"""What the break timer costs: Tovik's CPU time per second on a private
two-monitor virtual desktop with the boards idle, with the timer counting
down on one 1920x1080 board (one clock repaint a second), and with the timer
at zero (the clock's pulse, 25 repaints a second of the clock's rectangle
only). A figure to read, not a pass/fail check; Screenkey has no timer to
compare with, so the figures stand against Tovik's own idle.

    bench/break_timer_cost.py [--seconds 10] [--runs 3] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import statistics
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import close_console, move_to, wait_ready, write_settings  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from tovikapp import Profile, TovikApp, bound, tovik_binary  # noqa: E402

from procstat import session_cpu_seconds  # noqa: E402

SHORTCUT = "ctrl+alt+t"


def cpu_per_second(pid: int, seconds: float) -> float:
    before, start = session_cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (session_cpu_seconds(pid) - before) / (time.monotonic() - start)


def one_run(desktop: VirtualDesktop, scratch: Path, binary: Path, run: int,
            seconds: float) -> dict[str, float]:
    profile = Profile(scratch / f"profile-{run}")
    write_settings(profile, {"language": "en-US",
                             "drawing": {"timerShortcut": "Ctrl+Alt+T", "timerMinutes": 1}})
    app = TovikApp(profile.env(desktop.env()), scratch / f"logs-{run}", binary=binary).start()
    try:
        wait_ready(app, desktop, len(TWO_MONITORS))
        close_console(desktop)
        second = desktop.monitors()[1]
        move_to(desktop, second.x + 900, 600)
        time.sleep(1.0)
        figures = {"idle": cpu_per_second(app.pid, seconds)}
        mark = app.mark()
        desktop.xdotool("key", SHORTCUT)
        app.wait_for_line("Break timer on motion-board-1", bound(2.0), since=mark)
        time.sleep(0.5)
        figures["counting"] = cpu_per_second(app.pid, min(seconds, 50.0))
        desktop.xdotool("key", "Down")  # from under a minute to zero
        time.sleep(0.5)
        figures["at zero"] = cpu_per_second(app.pid, seconds)
        desktop.xdotool("key", "Escape")
        return figures
    finally:
        app.stop()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    runs = []
    with tempfile.TemporaryDirectory(prefix="tovik-timer-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            for run in range(args.runs):
                runs.append(one_run(desktop, scratch, args.binary, run, args.seconds))

    print(f"Tovik's CPU with the break timer on one of two 1920x1080 boards ({args.binary}),")
    print(f"median of {args.runs} runs of {args.seconds:.0f} s each")
    print(f"{'phase':>10} {'CPU (ms/s)':>11}")
    for phase in ("idle", "counting", "at zero"):
        print(f"{phase:>10} {1000 * statistics.median(r[phase] for r in runs):11.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
