#!/usr/bin/python3
"""The X server killed under a running Tovik, again and again.

Each run starts a private Xvfb, starts Tovik on it, types until a key
reaches Tovik's bus, then kills the X server (SIGKILL and SIGTERM in turn)
while more keys are being typed, and waits for Tovik to end. Prints how
each run ended (exit status or signal), how many lines Tovik wrote to
stderr after the kill and how long it took to end. A figure to read, not a
pass/fail check. Goal: every run ends with exit status 1 and one line; no
signal (crash) ever.

    bench/x_server_loss.py [--runs 20] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import collections
import os
import signal
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from serverloss import kill_server_under_tovik  # noqa: E402
from tovikapp import tovik_binary  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()
    os.environ["TOVIK_BIN"] = str(args.binary)

    endings = []
    with tempfile.TemporaryDirectory(prefix="tovik-xloss-") as scratch:
        for run in range(args.runs):
            kill_signal = signal.SIGTERM if run % 2 else signal.SIGKILL
            ending = kill_server_under_tovik(Path(scratch) / f"run-{run}", kill_signal)
            endings.append(ending)
            print(f"run {run + 1:2}: X server {kill_signal.name:7} -> {ending.describe():22} "
                  f"{len(ending.stderr)} stderr line(s) in {ending.seconds:5.2f} s"
                  f"{'' if ending.keys_seen else ' (no key reached Tovik first)'}", flush=True)

    crashes = sum(1 for e in endings if e.status < 0)
    statuses = collections.Counter(e.describe() for e in endings)
    one_line = sum(1 for e in endings if len(e.stderr) == 1)
    print(f"\n{args.binary}: {len(endings)} runs, {crashes} crashes (goal 0)")
    print("endings: " + ", ".join(f"{what} x{count}" for what, count in statuses.items()))
    print(f"one stderr line: {one_line} of {len(endings)}")
    lines = collections.Counter(line for e in endings for line in e.stderr)
    for line, count in lines.most_common(5):
        print(f"  {count:3}x {line.strip()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
