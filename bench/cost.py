#!/usr/bin/python3
"""What Tovik costs next to Screenkey: CPU for typing and clicking, memory,
idle CPU and start-up time, side by side on one desktop in one run.

On one private two-monitor virtual desktop (Xvfb, openbox, picom, trayer,
a focused ordinary window that reads the keys), each run starts each
program in turn and measures, from /proc/<pid>/stat (utime+stime of the
program's session, children included) and /proc/<pid>/status (VmRSS):

- keys: CPU time for --keys lower-case letters and spaces typed with
  `xdotool type --delay 8` into the focused window, until 3 s after the
  last one (every bubble has faded);
- clicks: CPU time per left click for --clicks clicks on that window,
  --click-gap-ms apart (each effect runs to its end), until 1 s after the
  last (Screenkey: a second start with --mouse when it has that option,
  else "-"; everything else is measured on Screenkey as it starts by
  default, since --mouse changes its footprint: it loads mouse images);
- clicks now and then: the same for --spaced-clicks clicks 1.5 s apart, as a
  presenter clicks through slides: after each the program rests for a second
  and whatever it does once quiet is counted too;
- RSS once started (Tovik: settings window closed) and after both workloads;
- idle: CPU time over --idle-seconds with nothing happening;
- start-up: from launch until both boards are viewable and the tray icon is
  embedded and viewable (Screenkey, which creates its window for the first
  key it shows: until that window is viewable, a key tapped every poll);
  --launches launches with a profile that has run before.

Figures are medians over --runs runs (start-up: over all launches). The
table's last columns are Tovik / Screenkey and the goal for Tovik.
Figures to read, not a pass/fail check: the exit status is 0 whatever the
numbers are, non-zero only when a program could not be measured.

    bench/cost.py [--runs 3] [--keys 1500] [--clicks 300] [--click-gap-ms 500]
                  [--spaced-clicks 40] [--idle-seconds 30] [--launches 10] [--no-screenkey] [--quick]
                  [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import itertools
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

from Xlib import X, XK
from Xlib.ext import xtest

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from boards import board_title, close_console, move_to, wait_ready  # noqa: E402
from desktop import TWO_MONITORS, DesktopError, VirtualDesktop  # noqa: E402
from processes import run, terminate_group  # noqa: E402
from tovikapp import STARTUP_TIMEOUT, Profile, TovikApp, tovik_binary  # noqa: E402

from latency_probe import CannotMeasure  # noqa: E402
from procstat import session_cpu_seconds, session_rss_mb  # noqa: E402
from screenkey import (ensure_screenkey, screenkey_argv, screenkey_supports_mouse,  # noqa: E402
                       screenkey_window, start_screenkey)

KEY_DELAY_MS = 8
# Long enough for every bubble to fade, Screenkey's (2.5 s timeout) included.
KEYS_SETTLE_S = 3.0
CLICKS_SETTLE_S = 1.0
SPACED_CLICK_GAP_MS = 1500
# After start-up or a workload, before memory is read or the next workload.
REST_S = 1.0
TYPED = "the quick brown fox jumps over the lazy dog "


@dataclass
class Run:
    """One run of one program; None where a figure could not be taken."""

    key_cpu_s: float | None = None
    key_wall_s: float | None = None
    click_cpu_ms: float | None = None
    spaced_click_cpu_ms: float | None = None
    rss_start_mb: float | None = None
    rss_after_mb: float | None = None
    idle_cpu_s: float | None = None


@dataclass
class Program:
    name: str
    runs: list[Run] = field(default_factory=list)
    startup_ms: list[float] = field(default_factory=list)
    clicks: bool = True
    note: str = ""

    def median(self, attribute: str) -> float | None:
        values = [getattr(r, attribute) for r in self.runs]
        values = [v for v in values if v is not None]
        return statistics.median(values) if values else None

    def measured(self) -> bool:
        return self.median("key_cpu_s") is not None


# -- the workloads ------------------------------------------------------------

@dataclass
class Workload:
    keys: int
    clicks: int
    click_gap_ms: int
    idle_s: float
    spaced_clicks: int = 0


def cpu_over(leader: int, action, settle_s: float) -> tuple[float, float]:
    """CPU time the leader's session spent while `action` ran and settle_s
    after it; and how long the action took."""
    before = session_cpu_seconds(leader)
    start = time.monotonic()
    action()
    took = time.monotonic() - start
    time.sleep(settle_s)
    return session_cpu_seconds(leader) - before, took


def type_keys(desktop: VirtualDesktop, count: int) -> None:
    text = "".join(itertools.islice(itertools.cycle(TYPED), count))
    run(["xdotool", "type", "--delay", str(KEY_DELAY_MS), text], env=desktop.env(),
        timeout=60 + count * KEY_DELAY_MS / 250)


def click(desktop: VirtualDesktop, count: int, gap_ms: int) -> None:
    run(["xdotool", "click", "--repeat", str(count), "--delay", str(gap_ms), "1"],
        env=desktop.env(), timeout=60 + count * gap_ms / 250)


def click_cost_ms(desktop: VirtualDesktop, leader: int, count: int, gap_ms: int) -> float:
    """CPU time per click, clicking the focused window in the middle."""
    window = desktop.window_info(desktop.focus_window.id)
    move_to(desktop, window.x + window.width // 2, window.y + window.height // 2)
    time.sleep(REST_S)
    cpu, _ = cpu_over(leader, lambda: click(desktop, count, gap_ms), CLICKS_SETTLE_S)
    return 1000 * cpu / count


def click_costs(desktop: VirtualDesktop, leader: int, work: Workload, figures: Run) -> None:
    """Both click workloads: in a row, then now and then."""
    if work.clicks:
        figures.click_cpu_ms = click_cost_ms(desktop, leader, work.clicks, work.click_gap_ms)
    if work.spaced_clicks:
        figures.spaced_click_cpu_ms = click_cost_ms(desktop, leader, work.spaced_clicks,
                                                    SPACED_CLICK_GAP_MS)


def run_workloads(desktop: VirtualDesktop, leader: int, work: Workload, clicks: bool) -> Run:
    """Memory, keys, clicks (if asked), memory, idle, on a program that has started."""
    desktop.refocus()
    time.sleep(REST_S)
    figures = Run(rss_start_mb=session_rss_mb(leader))
    figures.key_cpu_s, figures.key_wall_s = cpu_over(
        leader, lambda: type_keys(desktop, work.keys), KEYS_SETTLE_S)
    if clicks:
        click_costs(desktop, leader, work, figures)
    time.sleep(REST_S)
    figures.rss_after_mb = session_rss_mb(leader)
    figures.idle_cpu_s, _ = cpu_over(leader, lambda: None, work.idle_s)
    return figures


def tovik_run(desktop: VirtualDesktop, profile: Profile, logs: Path, binary: Path,
              work: Workload) -> Run:
    app = TovikApp(profile.env(desktop.env()), logs, binary=binary).start()
    try:
        wait_ready(app, desktop, len(TWO_MONITORS))
        close_console(desktop)
        return run_workloads(desktop, app.pid, work, clicks=True)
    finally:
        app.stop()


def started_screenkey(desktop: VirtualDesktop, argv: list[str], profile: Profile,
                      log: Path) -> subprocess.Popen:
    """Screenkey, started, its window made and faded out again."""
    process = start_screenkey(desktop, argv, profile, log)
    try:
        desktop.refocus()
        screenkey_window(desktop, process)
        time.sleep(KEYS_SETTLE_S)
    except BaseException:
        terminate_group(process)
        raise
    return process


def screenkey_run(desktop: VirtualDesktop, argv: list[str], mouse_argv: list[str] | None,
                  profile: Profile, log: Path, work: Workload) -> Run:
    """Everything but the clicks with Screenkey as it starts by default (with
    --mouse it loads mouse images, which more than doubles its memory); the
    clicks with --mouse."""
    process = started_screenkey(desktop, argv, profile, log)
    try:
        figures = run_workloads(desktop, process.pid, work, clicks=False)
    finally:
        terminate_group(process)
    if mouse_argv and (work.clicks or work.spaced_clicks):
        process = started_screenkey(desktop, mouse_argv, profile, log)
        try:
            click_costs(desktop, process.pid, work, figures)
        finally:
            terminate_group(process)
    return figures


# -- start-up -------------------------------------------------------------------

class WindowWatch:
    """One X connection that walks the window tree, for polling start-up
    without a process per look."""

    def __init__(self, desktop: VirtualDesktop):
        self.d = desktop.connect()
        self._names: dict[int, tuple[str, str]] = {}
        self._a = self.d.keysym_to_keycode(XK.string_to_keysym("a"))

    def close(self) -> None:
        self.d.close()

    def _name_and_class(self, window) -> tuple[str, str]:
        known = self._names.get(window.id)
        if known:
            return known
        try:
            name = window.get_wm_name() or ""
            wm_class = window.get_wm_class() or ("", "")
        except Exception:  # gone meanwhile
            return "", ""
        found = (name if isinstance(name, str) else name.decode("latin-1"), wm_class[0])
        if found[0] or found[1]:
            self._names[window.id] = found
        return found

    def viewable(self) -> list[tuple[str, str, bool]]:
        """(name, class, inside the tray host's panel) of every viewable window."""
        found = []
        stack = [(self.d.screen().root, False)]
        while stack:
            window, in_tray = stack.pop()
            try:
                children = window.query_tree().children
            except Exception:
                continue
            for child in children:
                try:
                    if child.get_attributes().map_state != X.IsViewable:
                        continue
                except Exception:
                    continue
                name, wm_class = self._name_and_class(child)
                found.append((name, wm_class, in_tray))
                stack.append((child, in_tray or wm_class == "panel"))
        return found

    def tovik_started(self, boards: int) -> bool:
        seen = self.viewable()
        names = {name for name, _, _ in seen}
        icon = any(wm_class == "tovik" and in_tray for _, wm_class, in_tray in seen)
        return icon and all(board_title(n) in names for n in range(boards))

    def screenkey_shown(self) -> bool:
        xtest.fake_input(self.d, X.KeyPress, self._a)
        xtest.fake_input(self.d, X.KeyRelease, self._a)
        self.d.sync()
        return any(wm_class == "screenkey" for _, wm_class, _ in self.viewable())


def time_until(ready, process_alive, what: str) -> float:
    """Seconds from now until ready() holds, polled as often as it can be."""
    start = time.monotonic()
    while not ready():
        if not process_alive():
            raise CannotMeasure(f"{what} exited while starting")
        if time.monotonic() - start > STARTUP_TIMEOUT:
            raise CannotMeasure(f"{what} did not start within {STARTUP_TIMEOUT:.0f} s")
        time.sleep(0.002)
    return time.monotonic() - start


def tovik_startups(desktop: VirtualDesktop, profile: Profile, logs: Path, binary: Path,
                   launches: int) -> list[float]:
    times = []
    watch = WindowWatch(desktop)
    try:
        for _ in range(launches):
            app = TovikApp(profile.env(desktop.env()), logs, binary=binary)
            try:
                app.start()
                times.append(1000 * time_until(lambda: watch.tovik_started(len(TWO_MONITORS)),
                                               app.running, "Tovik"))
                # Let the start-up chain finish before ending it, as a user would.
                app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)
            finally:
                app.stop()
            time.sleep(REST_S)
    finally:
        watch.close()
    return times


def screenkey_startups(desktop: VirtualDesktop, argv: list[str], profile: Profile, log: Path,
                       launches: int) -> list[float]:
    times = []
    watch = WindowWatch(desktop)
    try:
        for _ in range(launches):
            desktop.refocus()
            process = start_screenkey(desktop, argv, profile, log)
            try:
                times.append(1000 * time_until(watch.screenkey_shown,
                                               lambda: process.poll() is None, "Screenkey"))
            finally:
                terminate_group(process)
            time.sleep(REST_S)
    finally:
        watch.close()
    return times


# -- the table ------------------------------------------------------------------

def figure(value: float | None, digits: int) -> str:
    return "-" if value is None else f"{value:.{digits}f}"


def print_table(programs: list[Program], work: Workload, runs: int, launches: int) -> None:
    peer = programs[1] if len(programs) > 1 else None
    key_share = [None if p.median("key_wall_s") is None or p.median("key_cpu_s") is None
                 else 100 * p.median("key_cpu_s") / p.median("key_wall_s") for p in programs]
    rows = [
        (f"{work.keys} keys at {KEY_DELAY_MS} ms: CPU (s)",
         [p.median("key_cpu_s") for p in programs], 2, "<= 0.5x"),
        ("  CPU while typing (% of a core)", key_share, 0, ""),
        (f"{work.clicks} clicks: CPU per click (ms)",
         [p.median("click_cpu_ms") if p.clicks else None for p in programs], 2, "<= 3"),
        (f"{work.spaced_clicks} clicks {SPACED_CLICK_GAP_MS / 1000:g} s apart (ms)",
         [p.median("spaced_click_cpu_ms") if p.clicks else None for p in programs], 2, "<= 3"),
        ("RSS after start (MB)", [p.median("rss_start_mb") for p in programs], 1, ""),
        ("RSS after the workloads (MB)", [p.median("rss_after_mb") for p in programs], 1,
         "<= 50"),
        (f"idle {work.idle_s:g} s: CPU (s)", [p.median("idle_cpu_s") for p in programs], 2, ""),
        ("start-up (ms)", [statistics.median(p.startup_ms) if p.startup_ms else None
                           for p in programs], 0, "< 300"),
    ]
    load = os.getloadavg()
    print()
    print(f"Medians of {runs} run(s), start-up of {launches} launches; clicks "
          f"{work.click_gap_ms} ms apart. Xvfb with two 1920x1080 monitors, openbox, picom "
          f"(xrender), trayer; load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f} on "
          f"{os.cpu_count()} CPUs.")
    print()
    header = [p.name for p in programs] + (["ratio"] if peer else []) + ["goal"]
    print(f"{'':38}" + "".join(f"{h:>11}" for h in header))
    for label, values, digits, goal in rows:
        cells = [figure(v, digits) for v in values]
        if peer:
            ours, theirs = values[0], values[1]
            cells.append(figure(ours / theirs if ours is not None and theirs else None, 2))
        cells.append(goal)
        print(f"{label:38}" + "".join(f"{c:>11}" for c in cells))
    print()
    print("ratio: Tovik / Screenkey. Goal for keys: at most half Screenkey's CPU.")
    for p in programs:
        if p.note:
            print(f"{p.name}: {p.note}")
        if p.startup_ms:
            print(f"{p.name} start-up launches (ms): "
                  + " ".join(f"{t:.0f}" for t in p.startup_ms))


# -- the run --------------------------------------------------------------------

def measure_all(binary: Path, work: Workload, runs: int, launches: int,
                with_screenkey: bool) -> list[Program]:
    """Tovik and Screenkey in turn on one desktop; everything started here is
    gone when this returns or raises."""
    tovik = Program("Tovik")
    programs = [tovik]
    peer: Program | None = None
    argv: list[str] = []
    mouse_argv: list[str] | None = None
    if with_screenkey:
        peer = Program("Screenkey")
        programs.append(peer)
        try:
            program = ensure_screenkey()
            peer.clicks = screenkey_supports_mouse(program)
            argv = screenkey_argv(program, mouse=False)
            mouse_argv = screenkey_argv(program, mouse=True) if peer.clicks else None
            peer.note = (" ".join(argv[1:]) + "; clicks: " + " ".join(mouse_argv[1:])
                         if mouse_argv else
                         " ".join(argv[1:]) + "; no --mouse option: clicks not shown")
        except CannotMeasure as error:
            peer.note = f"not measured: {error}"
            peer = None

    with tempfile.TemporaryDirectory(prefix="tovik-cost-") as scratch:
        scratch = Path(scratch)
        logs = scratch / "logs"
        tovik_profile = Profile(scratch / "tovik-profile")
        peer_profile = Profile(scratch / "screenkey-profile")
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            for n in range(runs):
                print(f"cost: run {n + 1} of {runs}: Tovik ...", flush=True)
                tovik.runs.append(tovik_run(desktop, tovik_profile, logs, binary, work))
                if peer:
                    print(f"cost: run {n + 1} of {runs}: Screenkey ...", flush=True)
                    try:
                        peer.runs.append(screenkey_run(desktop, argv, mouse_argv,
                                                       peer_profile, logs / "screenkey.log",
                                                       work))
                    except (CannotMeasure, TimeoutError, DesktopError) as error:
                        print(f"cost: cannot measure Screenkey: {error}", file=sys.stderr)
                        peer.note = f"not measured: {error}"
                        peer = None
            print(f"cost: start-up, {launches} launches each ...", flush=True)
            tovik.startup_ms = tovik_startups(desktop, tovik_profile, logs, binary, launches)
            if peer:
                try:
                    peer.startup_ms = screenkey_startups(desktop, argv, peer_profile,
                                                         logs / "screenkey.log", launches)
                except CannotMeasure as error:
                    print(f"cost: cannot time Screenkey's start-up: {error}", file=sys.stderr)
    return programs


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3, help="runs of the workloads")
    parser.add_argument("--keys", type=int, default=1500, help="keys typed per run")
    parser.add_argument("--clicks", type=int, default=300, help="clicks per run")
    parser.add_argument("--click-gap-ms", type=int, default=500, help="time between clicks")
    parser.add_argument("--spaced-clicks", type=int, default=40,
                        help=f"clicks {SPACED_CLICK_GAP_MS} ms apart per run")
    parser.add_argument("--idle-seconds", type=float, default=30)
    parser.add_argument("--launches", type=int, default=10, help="launches timed")
    parser.add_argument("--no-screenkey", action="store_true", help="measure Tovik alone")
    parser.add_argument("--quick", action="store_true",
                        help="1 run, 300 keys, 50 + 10 clicks, 5 s idle, 3 launches")
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()
    if args.quick:
        args.runs, args.keys, args.clicks, args.idle_seconds, args.launches = 1, 300, 50, 5, 3
        args.spaced_clicks = 10
    work = Workload(args.keys, args.clicks, args.click_gap_ms, args.idle_seconds,
                    args.spaced_clicks)

    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    try:
        programs = measure_all(args.binary, work, args.runs, args.launches,
                               not args.no_screenkey)
    except (CannotMeasure, DesktopError, TimeoutError, FileNotFoundError,
            subprocess.SubprocessError) as error:
        print(f"cost: cannot measure: {error}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print("cost: interrupted", file=sys.stderr)
        return 130

    print_table(programs, work, args.runs, args.launches)
    return 0 if all(p.measured() and p.startup_ms for p in programs) else 1


if __name__ == "__main__":
    sys.exit(main())
