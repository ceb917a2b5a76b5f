#!/usr/bin/python3
"""How fast the still zoom is on a 3840x2160 monitor: the first zoomed frame
after the shortcut's release, and each frame while the pointer pans, beside
the time one X11 grab of that monitor takes.

Starts Tovik on a private virtual desktop with one 4K monitor at scale 2
(--size, --scale; openbox, picom, a focused window whose keys are read; a
compositor is needed, as the boards are translucent), closes its settings
window, then --runs times: waits for the board to rest, presses and releases
Ctrl+Alt+Z with XTest, and times from the flushed release of Z until the
screen (the root window, where the compositor draws) shows a pixel of a green
window at its magnified place. The key echo is on, as by default, so the
figure includes the wait for the screen to show the board without the echo's
bubble before the screen is taken. Tovik's own line gives the grab of the monitor (one
GetImage of the root window). Then, still zoomed, --moves pointer motions
every --step-ms along a circle: for each, the time from the flushed motion
to the board's next damage report (the frame that shows the pan), and the
frames per second over the whole pan. Escape leaves each zoom.

Figures to read, not a pass/fail check. Goals: the first frame within
100 ms of the release; panning at the refresh rate with no frame over
16 ms. Exits 0 whatever the figures; non-zero only when Tovik could not be
measured.

    bench/zoom_time.py [--runs 10] [--moves 300] [--step-ms 8] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import math
import re
import statistics
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from Xlib import X  # noqa: E402

from boards import board, close_console, move_to, wait_ready  # noqa: E402
from desktop import Monitor, VirtualDesktop  # noqa: E402
from latency_probe import CannotMeasure, DamageProbe, Series  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

GRAB = re.compile(r"Screen to zoom taken \((\d+)x(\d+) in (\d+) ms\)")
MISS_S = 1.0


class ZoomProbe(DamageProbe):
    def reports(self, min_area: int = 0) -> int:
        """Damage reports of the window among what has arrived so far that
        cover at least `min_area` pixels."""
        count = 0
        while self.d.pending_events():
            event = self.d.next_event()
            if event.type & 0x7f == self.notify and event.damage == self.damage:
                if event.area.width * event.area.height >= min_area:
                    count += 1
        return count

    def time_to_pixel(self, inject, x: int, y: int, changed) -> float | None:
        """Milliseconds from the flushed injection until the root window (what
        the compositor shows) has a pixel at (x, y) for which `changed` holds,
        read one pixel at a time; None within MISS_S."""
        inject()
        self.d.flush()
        start = time.perf_counter()
        while time.perf_counter() - start < MISS_S:
            image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xffffffff)
            if changed(image.data[2], image.data[1], image.data[0]):
                return (time.perf_counter() - start) * 1000
        return None

    def time_to(self, inject, min_area: int = 0) -> float | None:
        """Milliseconds from the flushed injection to the first report of at
        least `min_area` pixels, or None within MISS_S."""
        self.reports()
        inject()
        self.d.flush()
        start = time.perf_counter()
        while True:
            arrived = time.perf_counter()
            if self.reports(min_area):
                return (arrived - start) * 1000
            left = start + MISS_S - time.perf_counter()
            if left <= 0 or not self._wait_readable(left):
                return None


def zoom_keys(probe: ZoomProbe):
    ctrl, alt, z = (probe.keycode(k) for k in ("Control_L", "Alt_L", "z"))

    def press():
        # As a hand does: the modifiers first (the echo shows them), then
        # the key, held for a moment.
        for code in (ctrl, alt):
            probe.key(X.KeyPress, code)
        probe.d.sync()
        time.sleep(0.15)
        probe.key(X.KeyPress, z)
        probe.d.sync()
        time.sleep(0.08)

    def release():
        # The shortcut acts at the release of its key.
        probe.key(X.KeyRelease, z)

    def let_go():
        probe.key(X.KeyRelease, alt)
        probe.key(X.KeyRelease, ctrl)
        probe.d.flush()

    return press, release, let_go


def tap(probe: ZoomProbe, name: str) -> None:
    code = probe.keycode(name)
    probe.key(X.KeyPress, code)
    probe.key(X.KeyRelease, code)
    probe.d.flush()


def circle(n: int, width: int, height: int) -> tuple[int, int]:
    """Points on a circle around the monitor's centre, one turn every 240."""
    angle = 2 * math.pi * n / 240
    return (round(width / 2 + width / 3 * math.cos(angle)),
            round(height / 2 + height / 3 * math.sin(angle)))


def pan(probe: ZoomProbe, moves: int, step_s: float, width: int,
        height: int) -> tuple[Series, float]:
    """Frame times of `moves` motions at most one per step_s, and the frames
    per second the board showed meanwhile."""
    series = Series()
    start = time.perf_counter()
    for n in range(moves):
        due = start + n * step_s
        if (wait := due - time.perf_counter()) > 0:
            time.sleep(wait)
        x, y = circle(n, width, height)
        latency = probe.time_to(lambda: probe.move(x, y))
        if latency is None:
            series.missed += 1
        else:
            series.samples.append(latency)
    elapsed = time.perf_counter() - start
    return series, len(series.samples) / elapsed


def cell(samples: list[float]) -> str:
    if not samples:
        return "-"
    return (f"p50 {statistics.median(samples):6.1f}  p99 {Series(samples).percentile(99):6.1f}"
            f"  max {max(samples):6.1f}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--moves", type=int, default=300)
    parser.add_argument("--step-ms", type=float, default=8)
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    parser.add_argument("--size", default="3840x2160", help="the monitor, WxH")
    parser.add_argument("--scale", type=float, default=2, help="its scale for Qt")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))

    first = Series()
    grabs: list[float] = []
    frames = Series()
    rates: list[float] = []
    with tempfile.TemporaryDirectory(prefix="tovik-zoom-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop([Monitor("MonA", 0, 0, width, height)],
                            workdir=scratch / "desktop") as desktop:
            profile = Profile(scratch / "profile")
            app = TovikApp(profile.env(desktop.env(), {"QT_SCREEN_SCALE_FACTORS": f"MonA={args.scale:g}"}),
                           scratch / "logs", binary=args.binary).start()
            try:
                wait_ready(app, desktop, 1)
                close_console(desktop)
                move_to(desktop, width // 2, height // 2)
                # A green window up left of the centre: zoomed 2x around the
                # centre, its middle shows at twice the distance, where the
                # desktop was.
                cx, cy = width // 2, height // 2
                pattern = desktop.spawn_window("pattern", cx - width // 5, cy - height // 5,
                                               width // 10, height // 10, (0, 192, 0))
                gx, gy = cx - width // 5 + width // 20, cy - height // 5 + height // 20
                spot = (2 * gx - cx, 2 * gy - cy)
                time.sleep(1.0)
                desktop.refocus()
                probe = ZoomProbe(desktop, board(desktop, 0).id)
                probe.read_keys_of(desktop.focus_window.id)
                press, release, let_go = zoom_keys(probe)
                for _ in range(args.runs):
                    probe.settle(time.monotonic() + 0.5)
                    probe.move(width // 2, height // 2)
                    mark = app.mark()
                    press()
                    latency = probe.time_to_pixel(release, *spot,
                                                  lambda r, g, b: g > 150 and r < 60 and b < 60)
                    let_go()
                    if latency is None:
                        first.missed += 1
                    else:
                        first.samples.append(latency)
                    line = app.wait_for_line("Screen to zoom taken", 5, since=mark, exact=False)
                    grabs.append(float(GRAB.search(line.text).group(3)))
                    time.sleep(0.3)  # the factor's animation has ended
                    series, rate = pan(probe, args.moves, args.step_ms / 1000, width, height)
                    frames.samples += series.samples
                    frames.missed += series.missed
                    rates.append(rate)
                    tap(probe, "Escape")
                    app.wait_for_line("Zooming out:", 5, since=mark, exact=False)
                    time.sleep(0.5)
                probe.close()
                pattern.close()
            except CannotMeasure as error:
                print(f"cannot measure: {error}", file=sys.stderr)
                return 1
            finally:
                app.stop()

    print(f"Still zoom of a {args.size} monitor at scale {args.scale:g} ({args.binary}), {args.runs} zooms, "
          f"{args.moves} pointer moves every {args.step_ms:g} ms each, "
          "picom; ms")
    print(f"  X11 grab of the monitor      {cell(grabs)}")
    print(f"  release to first frame       {cell(first.samples)}   missed {first.missed}"
          f"   ratio to the grab (p50) {statistics.median(first.samples) / statistics.median(grabs):.1f}")
    if first.samples:
        print(f"  the run's first zoom         {first.samples[0]:6.1f}  (the later ones "
              f"{cell(first.samples[1:])})")
    print(f"  pointer move to its frame    {cell(frames.samples)}   missed {frames.missed}"
          f"   frames over 16 ms: {sum(1 for s in frames.samples if s > 16)}"
          f"   ratio to the grab (p50) {statistics.median(frames.samples) / statistics.median(grabs):.2f}")
    print(f"  frames per second panning    median {statistics.median(rates):.0f}"
          f" (of at most {1000 / args.step_ms:.0f} moves a second)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
