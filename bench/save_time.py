#!/usr/bin/python3
"""How long a picture of the drawing sheet takes on a 3840x2160 monitor.

Starts Tovik on a private virtual desktop with one 4K monitor (picom,
openbox), closes its settings window, enters drawing mode, draws a stroke and
then, --runs times each: presses Ctrl+S on the transparent sheet (the host
takes the screen under the board), Ctrl+S on the black board (the page
renders the board and its strokes) and Ctrl+C (the clipboard). For each it
prints the time from the key press to Tovik's line that the picture is saved
or copied, and the host's own share from that line: taking the screen (0 on
the black board, whose picture comes from the page) and keeping the picture
(encoding and writing the PNG file, or handing it to the clipboard). The transparent sheet's figure includes the three
frames the board's chrome is hidden for before the screen is taken. A figure
to read, not a pass/fail check. Goal: a save under 300 ms.

    bench/save_time.py [--runs 5] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import re
import statistics
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import close_console, move_to, toggle_drawing, wait_ready  # noqa: E402
from desktop import VirtualDesktop, side_by_side, wait_until  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

SAVED = re.compile(r"Board picture saved \(taken in (\d+) ms, written in (\d+) ms\)")
COPIED = re.compile(r"Board picture copied \(taken in (\d+) ms, copied in (\d+) ms\)")


def press(app: TovikApp, desktop: VirtualDesktop, keys: str, pattern: re.Pattern):
    """Presses the keys and waits for the picture's line; returns the time
    from the key press to the line (ms) and the line's own figures."""
    mark = app.mark()
    start = time.monotonic()
    desktop.xdotool("key", keys)
    line = app.wait_for_line(pattern.pattern.split(" \\(")[0], 10, since=mark, exact=False)
    match = pattern.search(line.text)
    return (line.time - start) * 1000, [int(g) for g in match.groups()]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    monitor = side_by_side(1, 3840, 2160)
    rows: dict[str, list] = {"Ctrl+S, transparent sheet": [], "Ctrl+S, black board": [],
                             "Ctrl+C, transparent sheet": []}
    sizes = []
    with tempfile.TemporaryDirectory(prefix="tovik-save-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(monitor, workdir=scratch / "desktop") as desktop:
            profile = Profile(scratch / "profile")
            pictures = scratch / "pictures"
            (profile.config / "user-dirs.dirs").write_text(f'XDG_PICTURES_DIR="{pictures}"\n')
            app = TovikApp(profile.env(desktop.env()), scratch / "logs",
                           binary=args.binary).start()
            try:
                wait_ready(app, desktop, 1)
                close_console(desktop)
                move_to(desktop, 1900, 1500)
                toggle_drawing(app, desktop, 0)
                time.sleep(1.0)
                desktop.xdotool("mousemove", "600", "600", "mousedown", "1",
                                *[a for k in range(1, 40) for a in
                                  ("mousemove", str(600 + 60 * k), str(600 + 25 * k))],
                                "mouseup", "1")
                time.sleep(2.0)  # the entry notice is gone
                for _ in range(args.runs):
                    rows["Ctrl+S, transparent sheet"].append(
                        press(app, desktop, "ctrl+s", SAVED))
                    time.sleep(0.5)
                    rows["Ctrl+C, transparent sheet"].append(
                        press(app, desktop, "ctrl+c", COPIED))
                    time.sleep(0.5)
                desktop.xdotool("key", "k")
                time.sleep(0.5)
                for _ in range(args.runs):
                    rows["Ctrl+S, black board"].append(press(app, desktop, "ctrl+s", SAVED))
                    time.sleep(0.5)
                wait_until(lambda: len(list((pictures / "Tovik").glob("*.png"))) >= 2 * args.runs,
                           10, "the pictures")
                sizes = [p.stat().st_size for p in (pictures / "Tovik").glob("*.png")]
            finally:
                app.stop()

    print(f"Pictures of a 3840x2160 monitor ({args.binary}), {args.runs} runs each; "
          f"median (max) in ms")
    print(f"{'':28} {'key to done':>14} {'host: take':>14} {'host: keep':>14}")
    for name, runs in rows.items():
        total = [r[0] for r in runs]
        take, keep = zip(*[r[1] for r in runs])
        cell = lambda v: f"{statistics.median(v):6.0f} ({max(v):4.0f})"
        print(f"{name:28} {cell(total):>14} {cell(take):>14} {cell(keep):>14}")
    if sizes:
        print(f"PNG files: {min(sizes) / 1e6:.2f} to {max(sizes) / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
