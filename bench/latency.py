#!/usr/bin/python3
"""Input-to-pixels latency of Tovik next to Screenkey, and their memory.

On one private two-monitor virtual desktop (Xvfb, openbox, picom, a focused
ordinary window), for each program in turn: inject a left click or a key
press with XTest, flush, and time until the first XDamage report on the
program's window (Tovik: "Motion Board 0"; Screenkey: its own window). Each
event waits until the window has been quiet for a while, so that every
effect run and every bubble starts from rest; a third series presses "a"
while Shift is held and its echo shows in full, for the time a visible echo
takes to change. After the runs, the resident
memory (VmRSS) of each program's processes is read from /proc. Tovik is
measured once per key-label style of --label-styles (`labelStyle` in its
settings file; names and text by default), one column each; the difference
of a style's key p50s to the names style's is what that style adds to a key.

Screenkey is a peer to compare with (the Debian package `screenkey`, started
with --no-systray --scr 0, and --mouse for clicks); the script installs it
with apt-get when it is missing. Figures to read, not a pass/fail check:
the exit status is 0 whatever the numbers are, non-zero only when a program
could not be measured.

    bench/latency.py [--events 200] [--gap-ms 300] [--no-screenkey]
                     [--label-styles names,text[,keycaps]] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import os
import signal
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

from Xlib import X

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import board_title, wait_started, write_settings  # noqa: E402
from desktop import TWO_MONITORS, DesktopError, VirtualDesktop, wait_until  # noqa: E402
from processes import terminate_group  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

from latency_probe import (IDLE_S, CannotMeasure, DamageProbe, Series,  # noqa: E402
                           click_series, key_series, shown_key_series)
from procstat import session_rss_mb  # noqa: E402
from screenkey import (ensure_screenkey, screenkey_argv, screenkey_supports_mouse,  # noqa: E402
                       screenkey_window, start_screenkey)

GOAL_P50_MS = 5.0
GOAL_P99_MS = 17.0
GOAL_SPEEDUP = 5.0
GOAL_MEMORY_SHARE = 0.5
DEFAULT_LABEL_STYLE = "names"
DEFAULT_LABEL_STYLES = "names,text"
GOAL_TEXT_EXTRA_MS = 0.1
PEER = "Screenkey"

@dataclass
class Result:
    name: str
    click: Series | None = None
    key: Series | None = None
    shown_key: Series | None = None
    rss_mb: float | None = None
    idle_per_s: float | None = None
    note: str = ""


# -- the programs -------------------------------------------------------------

def refocus(desktop: VirtualDesktop) -> None:
    """Gives the focus back to the presenter's window, whose keys the probe
    reads (DamageProbe.read_keys_of)."""
    d = desktop.connect()
    try:
        d.create_resource_object("window", desktop.focus_window.id).set_input_focus(
            X.RevertToParent, X.CurrentTime)
        d.sync()
    finally:
        d.close()
    wait_until(lambda: desktop.focused_window() == desktop.focus_window.id, 5,
               "the presenter's window to have the focus")


def click_area(desktop: VirtualDesktop) -> tuple[int, int, int, int]:
    """The presenter's window, on monitor 0: clicking it keeps it focused."""
    info = desktop.window_info(desktop.focus_window.id)
    return info.x, info.y, info.width, info.height


def measure_window(desktop: VirtualDesktop, window: int, result: Result, events: int,
                   gap_s: float, clicks: bool) -> Result:
    """Fills in the idle damage rate, then the key and click series."""
    probe = DamageProbe(desktop, window)
    try:
        probe.read_keys_of(desktop.focus_window.id)
        refocus(desktop)
        result.idle_per_s = probe.idle_reports(IDLE_S) / IDLE_S
        result.key = key_series(probe, events, gap_s)
        refocus(desktop)
        result.shown_key = shown_key_series(probe, events, gap_s)
        if clicks:
            refocus(desktop)
            result.click = click_series(probe, click_area(desktop), events, gap_s)
        return result
    finally:
        probe.close()


def measure_tovik(desktop: VirtualDesktop, scratch: Path, binary: Path, events: int,
                  gap_s: float, label_style: str = DEFAULT_LABEL_STYLE) -> Result:
    name = "Tovik" if label_style == DEFAULT_LABEL_STYLE else f"Tovik {label_style}"
    profile = Profile(scratch / f"tovik-profile-{label_style}")
    if label_style != DEFAULT_LABEL_STYLE:
        write_settings(profile, {"keyboard": {"labelStyle": label_style}})
    app = TovikApp(profile.env(desktop.env()), scratch / f"logs-{label_style}",
                   binary=binary).start()
    try:
        wait_started(app, desktop, len(TWO_MONITORS))
        windows = desktop.find_windows(f"^{board_title(0)}$")
        if len(windows) != 1:
            raise CannotMeasure(f"{len(windows)} windows are titled {board_title(0)!r}")
        result = measure_window(desktop, windows[0], Result(name), events, gap_s,
                                clicks=True)
        result.rss_mb = session_rss_mb(app.pid)
        return result
    finally:
        app.stop()


def measure_screenkey(desktop: VirtualDesktop, scratch: Path, events: int,
                      gap_s: float) -> Result:
    program = ensure_screenkey()
    mouse = screenkey_supports_mouse(program)
    argv = screenkey_argv(program, mouse)
    process = start_screenkey(desktop, argv, Profile(scratch / "screenkey-profile"),
                              scratch / "logs" / "screenkey.log")
    try:
        refocus(desktop)
        window = screenkey_window(desktop, process)
        result = measure_window(desktop, window, Result(PEER, note=" ".join(argv[1:])),
                                events, gap_s, clicks=mouse)
        result.rss_mb = session_rss_mb(process.pid)
        if not mouse:
            result.note += "; no --mouse option: clicks not shown"
        return result
    finally:
        terminate_group(process)


# -- the table ----------------------------------------------------------------

KINDS = (("click", "click→pixels"), ("key", "key→pixels"),
         ("shown_key", "key, echo shown→pixels"))
COLUMN = 12


def figure(value: float | None, digits: int = 2) -> str:
    return "n/a" if value is None else f"{value:.{digits}f}"


def statistic(series: Series | None, p: float | None) -> float | None:
    """The p-th percentile of the series (its maximum for None)."""
    if series is None or not series.samples:
        return None
    return max(series.samples) if p is None else series.percentile(p)


def print_row(label: str, cells: list[str], column: int = COLUMN) -> None:
    print(f"{label:34}" + "".join(f"{c:>{column}}" for c in cells))


def print_table(results: list[Result], events: int, gap_s: float) -> None:
    load = os.getloadavg()
    print()
    print(f"First XDamage report after an XTest click or key: {events} of each, at least "
          f"{gap_s * 1000:.0f} ms apart, each from rest.")
    print("Xvfb with two 1920x1080 monitors, openbox, picom (xrender); "
          f"load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f} on {os.cpu_count()} CPUs.")
    print()
    # A column wide enough for the longest program's name.
    column = max([COLUMN] + [len(r.name) + 2 for r in results])
    print_row("", [r.name for r in results], column)
    for kind, title in KINDS:
        for label, p in (("p50", 50), ("p99", 99), ("max", None)):
            print_row(f"{title} {label} (ms)",
                      [figure(statistic(getattr(r, kind), p)) for r in results], column)
        for label in ("missed", "unsettled"):
            print_row(f"{title} {label}", [
                str(getattr(getattr(r, kind), label)) if getattr(r, kind) else "-"
                for r in results], column)
    print_row("idle damage reports (/s)", [figure(r.idle_per_s) for r in results], column)
    print_row("RSS after the run (MB)", [figure(r.rss_mb, 1) for r in results], column)
    for r in results:
        if r.note:
            print(f"{r.name}: {r.note}")

    peers = [r for r in results if r.name == PEER]
    names_run = next((r for r in results if r.name == "Tovik"), None)
    for tovik in (r for r in results if r.name != PEER):
        print()
        print(f"Goals for {tovik.name}:")
        for kind, title in KINDS:
            series = getattr(tovik, kind)
            print(f"  {title}: p50 {figure(statistic(series, 50))} ms "
                  f"(goal <= {GOAL_P50_MS:g}), "
                  f"p99 {figure(statistic(series, 99))} ms (goal <= {GOAL_P99_MS:g})")
        if tovik is not names_run and names_run is not None:
            for kind, title in KINDS[1:]:
                names = statistic(getattr(names_run, kind), 50)
                styled = statistic(getattr(tovik, kind), 50)
                extra = styled - names if names is not None and styled is not None else None
                print(f"  {title}: {figure(extra, 3)} ms more than key names at p50"
                      + (f" (goal <= {GOAL_TEXT_EXTRA_MS:g})" if tovik.name == "Tovik text" else ""))
        if not peers:
            continue
        peer = peers[0]
        for kind, title in KINDS:
            ours = statistic(getattr(tovik, kind), 50)
            theirs = statistic(getattr(peer, kind), 50)
            speedup = theirs / ours if ours and theirs else None
            print(f"  {title}: {figure(speedup, 1)}x as fast as {peer.name} at p50 "
                  f"(goal >= {GOAL_SPEEDUP:g}x)")
        share = tovik.rss_mb / peer.rss_mb if tovik.rss_mb and peer.rss_mb else None
        print(f"  memory: {figure(share)} of {peer.name}'s RSS (goal <= {GOAL_MEMORY_SHARE:g})")


def measure_all(binary: Path, events: int, gap_s: float, with_screenkey: bool,
                label_styles: list[str]) -> list[Result]:
    """Tovik in each label style, then Screenkey, one after the other on one
    desktop; everything started here is gone when this returns or raises."""
    results: list[Result] = []
    with tempfile.TemporaryDirectory(prefix="tovik-latency-") as scratch:
        scratch = Path(scratch)
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            for style in label_styles:
                print(f"latency: Tovik, {style} ...", flush=True)
                results.append(measure_tovik(desktop, scratch, binary, events, gap_s, style))
            if with_screenkey:
                print("latency: Screenkey ...", flush=True)
                try:
                    results.append(measure_screenkey(desktop, scratch, events, gap_s))
                except (CannotMeasure, TimeoutError) as error:
                    print(f"latency: cannot measure Screenkey: {error}", file=sys.stderr)
                    results.append(Result(PEER, note=f"not measured: {error}"))
    return results


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--events", type=int, default=200, help="events of each kind")
    parser.add_argument("--gap-ms", type=int, default=300, help="least time between events")
    parser.add_argument("--no-screenkey", action="store_true", help="measure Tovik alone")
    parser.add_argument("--label-styles", default=DEFAULT_LABEL_STYLES,
                        help="Tovik's key-label styles to measure, comma-separated "
                             "(names, keycaps, text)")
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()
    gap_s = args.gap_ms / 1000
    label_styles = [style for style in args.label_styles.split(",") if style]

    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    try:
        results = measure_all(args.binary, args.events, gap_s, not args.no_screenkey,
                              label_styles)
    except (CannotMeasure, DesktopError, TimeoutError, FileNotFoundError) as error:
        print(f"latency: cannot measure: {error}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print("latency: interrupted", file=sys.stderr)
        return 130

    print_table(results, args.events, gap_s)
    measured = [r for r in results if (r.key and r.key.samples) or (r.click and r.click.samples)]
    return 0 if len(measured) == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
