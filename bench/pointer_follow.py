#!/usr/bin/python3
"""What following the pointer costs: Tovik's CPU per second of continuous
pointer motion with the pointer highlight off (the default), the halo and
the spotlight, and with the key echo beside the pointer (`echoPosition`
"pointer"), empty and with Shift held so that its bubble moves along; beside
them the echo in its place at the bottom with Shift held, side by side.

On one private two-monitor virtual desktop (Xvfb, openbox, picom, trayer, a
focused ordinary window), each run starts Tovik once per row with a
profile that stores it, closes its settings window, rests, then moves the
pointer for --seconds with one xdotool process: a `mousemove` every
--step-ms along a circle that crosses from one monitor to the other. The
figure is the CPU time (utime+stime of Tovik's session, children included,
from /proc) from the first move until --settle-s after the last, divided by
the seconds of motion; medians over --runs runs, with the ratio to the
highlight off. A held key is pressed before the motion and let go after it.

Figures to read, not a pass/fail check: the exit status is 0 whatever the
numbers are, non-zero only when Tovik could not be measured.

    bench/pointer_follow.py [--runs 3] [--seconds 10] [--step-ms 5] [--settle-s 0.5]
                            [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import math
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import close_console, move_to, wait_ready, write_settings  # noqa: E402
from desktop import TWO_MONITORS, DesktopError, VirtualDesktop  # noqa: E402
from processes import run  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

from procstat import session_cpu_seconds  # noqa: E402

# Each row: the settings stored, and the key held during the motion.
CASES: dict[str, tuple[dict, str | None]] = {
    "off": ({"mouse": {"pointerHighlight": "off"}}, None),
    "halo": ({"mouse": {"pointerHighlight": "halo"}}, None),
    "spotlight": ({"mouse": {"pointerHighlight": "spotlight"}}, None),
    "echo by pointer": ({"keyboard": {"echoPosition": "pointer"}}, None),
    "echo by pointer, Shift": ({"keyboard": {"echoPosition": "pointer"}}, "shift"),
    "echo at bottom, Shift": ({}, "shift"),
}
# Around the border of the two monitors, so that the pointer changes boards.
CENTRE, RADIUS = (1920, 540), 400
REST_S = 1.0


def circle(steps: int) -> list[tuple[int, int]]:
    """Points along the circle, one turn every 400 steps."""
    return [(round(CENTRE[0] + RADIUS * math.cos(2 * math.pi * n / 400)),
             round(CENTRE[1] + RADIUS * math.sin(2 * math.pi * n / 400)))
            for n in range(steps)]


def move_continuously(desktop: VirtualDesktop, seconds: float, step_ms: int) -> float:
    """One xdotool process that moves the pointer every step_ms for about
    `seconds`; returns how long it took."""
    argv = ["xdotool"]
    for x, y in circle(max(1, int(seconds * 1000 / step_ms))):
        argv += ["mousemove", str(x), str(y), "sleep", f"{step_ms / 1000:.3f}"]
    start = time.monotonic()
    run(argv, env=desktop.env(), timeout=60 + 4 * seconds)
    return time.monotonic() - start


def cpu_per_motion_second(desktop: VirtualDesktop, profile: Profile, logs: Path, binary: Path,
                          case: str, seconds: float, step_ms: int,
                          settle_s: float) -> float:
    settings, held = CASES[case]
    write_settings(profile, {"language": "en-US", **settings})
    name = "tovik-" + "".join(c if c.isalnum() else "-" for c in case)
    app = TovikApp(profile.env(desktop.env()), logs, name, binary=binary).start()
    try:
        wait_ready(app, desktop, len(TWO_MONITORS))
        close_console(desktop)
        move_to(desktop, *circle(1)[0])
        time.sleep(REST_S)
        if held:
            desktop.xdotool("keydown", held)
        try:
            before = session_cpu_seconds(app.pid)
            took = move_continuously(desktop, seconds, step_ms)
            time.sleep(settle_s)
            return (session_cpu_seconds(app.pid) - before) / took
        finally:
            if held:
                desktop.xdotool("keyup", held)
    finally:
        app.stop()


def figure(value: float | None, digits: int) -> str:
    return "-" if value is None else f"{value:.{digits}f}"


def print_table(results: dict[str, list[float]], args) -> None:
    load = os.getloadavg()
    print()
    print(f"Medians of {args.runs} run(s) of {args.seconds:g} s of motion, a move every "
          f"{args.step_ms} ms ({1000 / args.step_ms:.0f} Hz) along a circle across both "
          f"monitors. Xvfb with two 1920x1080 monitors, openbox, picom (xrender), trayer; "
          f"load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f} on {os.cpu_count()} CPUs.")
    print()
    print(f"{'case':<24}{'CPU ms per s of motion':>24}{'% of a core':>14}"
          f"{'ratio to off':>14}")
    off = statistics.median(results["off"]) if results.get("off") else None
    for case in CASES:
        values = results.get(case)
        cpu = statistics.median(values) if values else None
        ratio = cpu / off if cpu is not None and off else None
        print(f"{case:<24}{figure(None if cpu is None else 1000 * cpu, 1):>24}"
              f"{figure(None if cpu is None else 100 * cpu, 1):>14}{figure(ratio, 2):>14}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10, help="seconds of motion per run")
    parser.add_argument("--step-ms", type=int, default=5, help="time between two moves")
    parser.add_argument("--settle-s", type=float, default=0.5,
                        help="CPU still counted after the last move")
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    results: dict[str, list[float]] = {case: [] for case in CASES}
    try:
        with tempfile.TemporaryDirectory(prefix="tovik-pointer-") as scratch:
            scratch = Path(scratch)
            with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
                for n in range(args.runs):
                    for n_case, case in enumerate(CASES):
                        print(f"pointer_follow: run {n + 1} of {args.runs}: {case} ...",
                              flush=True)
                        profile = Profile(scratch / f"profile-{n_case}")
                        results[case].append(cpu_per_motion_second(
                            desktop, profile, scratch / "logs", args.binary, case,
                            args.seconds, args.step_ms, args.settle_s))
    except (DesktopError, TimeoutError, FileNotFoundError, subprocess.SubprocessError) as error:
        print(f"pointer_follow: cannot measure: {error}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print("pointer_follow: interrupted", file=sys.stderr)
        return 130

    print_table(results, args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
