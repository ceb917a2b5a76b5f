#!/usr/bin/python3
"""Whether Tovik's memory stays flat over a long session: RSS after rounds
of typing and clicking, on the desktop of bench/cost.py.

Starts Tovik on a private two-monitor desktop, closes its settings window,
then plays --rounds rounds; each round types --keys-per-round letters and
spaces (`xdotool type`, --key-delay-ms apart) into the focused window and
clicks it --clicks-per-round times (--click-gap-ms apart, so effects
overlap as they would in a fast demo). After each round, once every bubble
and effect has ended, it prints the round's events so far, VmRSS of
Tovik's session and the change since the first round (the first round
warms caches: glyphs, fonts, effect layers). Goal: the last round within
2 MB of the first.

    bench/flatness.py [--rounds 10] [--keys-per-round 9000]
                      [--clicks-per-round 1000] [--key-delay-ms 4]
                      [--click-gap-ms 40] [--binary build/src/tovik]

Figures to read: exits 0 whatever they are, non-zero only when Tovik could
not be measured (it exited, or never started).
"""

from __future__ import annotations

import argparse
import itertools
import sys
import tempfile
import time
from pathlib import Path

from cost import KEYS_SETTLE_S, REST_S, TYPED  # noqa: E402

from boards import close_console, move_to, wait_ready  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from procstat import session_rss_mb  # noqa: E402
from processes import run  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

GOAL_MB = 2.0


def type_round(desktop: VirtualDesktop, count: int, delay_ms: int) -> None:
    text = "".join(itertools.islice(itertools.cycle(TYPED), count))
    run(["xdotool", "type", "--delay", str(delay_ms), text], env=desktop.env(),
        timeout=60 + count * delay_ms / 100)


def click_round(desktop: VirtualDesktop, count: int, gap_ms: int) -> None:
    window = desktop.window_info(desktop.focus_window.id)
    move_to(desktop, window.x + window.width // 2, window.y + window.height // 2)
    run(["xdotool", "click", "--repeat", str(count), "--delay", str(gap_ms), "1"],
        env=desktop.env(), timeout=60 + count * gap_ms / 100)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--keys-per-round", type=int, default=9000)
    parser.add_argument("--clicks-per-round", type=int, default=1000)
    parser.add_argument("--key-delay-ms", type=int, default=4)
    parser.add_argument("--click-gap-ms", type=int, default=40)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tovik-flatness-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            app = TovikApp(Profile(scratch / "profile").env(desktop.env()),
                           scratch / "logs", binary=args.binary).start()
            try:
                wait_ready(app, desktop, len(TWO_MONITORS))
                close_console(desktop)
                desktop.refocus()
                time.sleep(REST_S)
                print(f"started: {session_rss_mb(app.pid):.1f} MB")
                print(f"{'round':>5} {'keys':>8} {'clicks':>8} {'RSS (MB)':>9} {'change':>7}")
                first = None
                for index in range(1, args.rounds + 1):
                    type_round(desktop, args.keys_per_round, args.key_delay_ms)
                    click_round(desktop, args.clicks_per_round, args.click_gap_ms)
                    time.sleep(KEYS_SETTLE_S)
                    if not app.running():
                        print("Tovik exited during the run", file=sys.stderr)
                        return 1
                    rss = session_rss_mb(app.pid)
                    first = rss if first is None else first
                    print(f"{index:>5} {index * args.keys_per_round:>8} "
                          f"{index * args.clicks_per_round:>8} {rss:>9.1f} {rss - first:>+7.1f}",
                          flush=True)
                verdict = "flat" if abs(rss - first) <= GOAL_MB else "NOT flat"
                print(f"last round vs first: {rss - first:+.1f} MB ({verdict}; goal within "
                      f"±{GOAL_MB:.0f} MB)")
            finally:
                app.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
