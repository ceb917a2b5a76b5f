#!/usr/bin/python3
"""Writes of the settings file during a slider drag: how many times is
"settings.bin" written while the Keyboard panel's X offset slider is dragged
for two seconds?

Starts the built binary on a private two-monitor virtual desktop, opens the
Keyboard tab, presses on the middle of the X offset slider, moves the pointer
to past the track's right end in 100 even steps over --seconds (2), releases,
and counts with inotify every write of the file (renames onto its name and
closes after writing) from the press until a second after the release. Prints
the count, the drag's real length and the value stored. A figure to read, not
a pass/fail check. Goal: at most 10 writes, the last one holding 200.

    bench/settings_drag_writes.py [--seconds 2] [--rounds 3] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import json
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import settings_path, wait_ready, write_settings  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from filewrites import FileWrites, drag  # noqa: E402
from settingstabs import CONSOLE_DEBUG, centre, open_tab  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

KEYBOARD_TAB = 2


def stored_offset(profile: Profile):
    try:
        return json.loads(settings_path(profile).read_text())["settings"]["keyboard"]["offsetX"]
    except (OSError, ValueError, KeyError):
        return None


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=2.0)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    rows = []
    with tempfile.TemporaryDirectory(prefix="tovik-drag-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            for round_ in range(args.rounds):
                profile = Profile(scratch / f"profile-{round_}")
                write_settings(profile, {"language": "en-US"})
                env = profile.env(desktop.env(), CONSOLE_DEBUG)
                app = TovikApp(env, scratch / "logs", f"tovik-{round_}",
                               binary=args.binary).start()
                try:
                    wait_ready(app, desktop)
                    geometry = open_tab(app, desktop, KEYBOARD_TAB, "keyboard.offsetX")
                    left, _, width, _ = geometry["keyboard.offsetX"]
                    with FileWrites(settings_path(profile)) as writes:
                        took = drag(desktop, centre(geometry, "keyboard.offsetX"),
                                    left + width + 40, args.seconds)
                        time.sleep(1.0)
                        rows.append((writes.count(), took, stored_offset(profile)))
                finally:
                    app.stop()

    print(f"settings.bin writes during a {args.seconds:g} s drag of the X offset slider "
          f"({args.binary})")
    print(f"{'round':>5} {'writes':>6} {'drag (s)':>8} {'stored':>7}")
    for n, (count, took, offset) in enumerate(rows, 1):
        print(f"{n:5d} {count:6d} {took:8.2f} {offset!s:>7}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
