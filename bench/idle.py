#!/usr/bin/python3
"""Idle footprint of Tovik: resident memory and CPU time while nobody touches
the desktop.

Starts the built binary on a private two-monitor virtual desktop, waits
until both motion boards exist, then samples VmRSS (/proc/<pid>/status) and
utime+stime (/proc/<pid>/stat) once a second for --seconds (30) and prints a
table, and the lines written while idle. A figure to read, not a pass/fail
check. Goal: at most 45 MB RSS, no CPU beyond the 1.5 s board refresh, and
no output (a refresh pass that changes nothing is a debug line).

    bench/idle.py [--seconds 30] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import wait_for_boards  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from tovikapp import STARTUP_TIMEOUT, Profile, TovikApp, tovik_binary  # noqa: E402

from procstat import cpu_seconds, rss_mb  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tovik-idle-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            profile = Profile(scratch / "profile")
            app = TovikApp(profile.env(desktop.env()), scratch / "logs",
                           binary=args.binary).start()
            try:
                app.wait_for_line("Window motion-board-1 created successfully", STARTUP_TIMEOUT)
                wait_for_boards(desktop, 2, STARTUP_TIMEOUT)
                # The settings window's start-up lines end with this one.
                app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)
                mark = app.mark()
                start_cpu = cpu_seconds(app.pid)
                start = time.monotonic()
                rows = []
                for second in range(args.seconds + 1):
                    time.sleep(max(0.0, start + second - time.monotonic()))
                    rows.append((time.monotonic() - start, rss_mb(app.pid),
                                 cpu_seconds(app.pid) - start_cpu))
                idle_lines = len(app.lines(None, mark))
            finally:
                app.stop()

    print(f"Tovik idle on two 1920x1080 monitors ({args.binary})")
    print(f"{'t (s)':>6} {'RSS (MB)':>9} {'CPU (s)':>8}")
    for t, rss, cpu in rows:
        if round(t) % 5 == 0:
            print(f"{t:6.1f} {rss:9.1f} {cpu:8.2f}")
    duration = rows[-1][0]
    print(f"peak RSS {max(r[1] for r in rows):.1f} MB; CPU {rows[-1][2]:.2f} s over "
          f"{duration:.0f} s idle ({100 * rows[-1][2] / duration:.2f} %); "
          f"{idle_lines} lines written ({60 * idle_lines / duration:.0f} a minute)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
