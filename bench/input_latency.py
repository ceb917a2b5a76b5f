#!/usr/bin/python3
"""Input latency of Tovik's listener on a private virtual desktop.

Starts the two-monitor test desktop and runs the input_latency bench on it:
1,000 key presses injected with XTest into a focused window of the bench's
own, each timed from injection to its "key-press" event on the main thread;
once while that window takes the keys and once while it ignores them.
Prints p50 / p99 / max of each run. A figure to read, not a pass/fail check.
Goal: p99 under 1 ms while the window takes the keys.

    bench/input_latency.py [--presses 1000] [--without-prompt-check]
                           [--binary build/bench/input_latency]
"""

from __future__ import annotations

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--presses", type=int, default=1000)
    parser.add_argument("--without-prompt-check", action="store_true",
                        help="leave the terminal prompt check out, to compare")
    parser.add_argument("--binary", type=Path, default=REPO / "build" / "bench" / "input_latency")
    args = parser.parse_args()
    if not args.binary.exists():
        print(f"{args.binary} not built (scripts/build)", file=sys.stderr)
        return 2

    with tempfile.TemporaryDirectory(prefix="tovik-latency-") as scratch:
        with VirtualDesktop(TWO_MONITORS, workdir=Path(scratch) / "desktop") as desktop:
            extra = ["without-prompt-check"] if args.without_prompt_check else []
            return subprocess.run([str(args.binary), str(args.presses), *extra], env=desktop.env(),
                                  timeout=120 + args.presses * 0.05).returncode


if __name__ == "__main__":
    sys.exit(main())
