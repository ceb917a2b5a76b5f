#!/usr/bin/python3
"""The terminal prompt check's cost per key press, with a terminal focused.

On a private virtual desktop, starts a terminal emulator (xterm unless told)
running tests/e2e/terminalprompts.sh, focuses it, and runs
build/bench/prompt_check_cost twice: while the terminal's shell reads a
password (`read -s`), and at an ordinary echoed prompt. Prints, for each,
the first check (the look into the newly focused window) and p50 / p99 /
max of the steady checks, and which answer they gave: a way to try an
emulator by hand too. With --tmux the script runs in a tmux pane inside it.
Figures to read, not a pass/fail check; goal: p99 under 50 us.

    bench/prompt_check_cost.py [--terminal xterm|alacritty|kitty|gnome-terminal|konsole]
                               [--tmux] [--presses 5000]
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from terminals import EMULATORS, Terminal  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--terminal", choices=sorted(EMULATORS), default="xterm")
    parser.add_argument("--tmux", action="store_true")
    parser.add_argument("--presses", type=int, default=5000)
    parser.add_argument("--binary", type=Path,
                        default=REPO / "build" / "bench" / "prompt_check_cost")
    args = parser.parse_args()
    if not args.binary.exists():
        print(f"{args.binary} not built (scripts/build)", file=sys.stderr)
        return 2

    with tempfile.TemporaryDirectory(prefix="tovik-prompt-") as scratch:
        with VirtualDesktop(TWO_MONITORS, workdir=Path(scratch) / "desktop") as desktop:
            terminal = Terminal(desktop, ["read-s", "plain"],
                                tmux=f"bench-{os.getpid()}" if args.tmux else None,
                                emulator=args.terminal)
            try:
                where = args.terminal + (" > tmux" if args.tmux else "")
                for stage in ("read-s", "plain"):
                    terminal.reach(stage)
                    print(f"{where}, {stage}:", flush=True)
                    run = subprocess.run([str(args.binary), "--presses", str(args.presses)],
                                         env=desktop.env(), timeout=300)
                    if run.returncode != 0:
                        return run.returncode
                    desktop.xdotool("type", "x")
                    desktop.xdotool("key", "Return")
                    terminal.typed(stage)
                    time.sleep(0.2)
            finally:
                terminal.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
