#!/usr/bin/python3
"""Where Tovik's CPU time goes while keys are typed and while the mouse
clicks: `perf record` on the real binary, on the desktop of bench/cost.py.

Starts Tovik on a private two-monitor desktop, closes its settings window,
then for each workload attaches `perf record` (call graphs) to the running
process, plays the workload as bench/cost.py does, stops perf and prints
perf's summaries: time per thread, per shared object, per function by self
time and by inclusive time (function and callees), and Tovik's own
functions and Qt's paint stages by inclusive time. The raw data stays in
--keep when it is given, for `perf report -i`.

    bench/perf_profile.py [--keys 1500] [--clicks 100] [--click-gap-ms 500]
                     [--frequency 999] [--call-graph dwarf] [--top 30]
                     [--keep DIR] [--binary build/src/tovik]
"""

from __future__ import annotations

import argparse
import collections
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from cost import (CLICKS_SETTLE_S, KEY_DELAY_MS, KEYS_SETTLE_S, REST_S, click,  # noqa: E402
                  type_keys)

from boards import close_console, move_to, wait_ready  # noqa: E402
from desktop import TWO_MONITORS, VirtualDesktop  # noqa: E402
from tovikapp import Profile, TovikApp, tovik_binary  # noqa: E402

PERF = shutil.which("perf") or "/usr/bin/perf"


def record(pid: int, data: Path, frequency: int, call_graph: str, action,
           settle_s: float) -> None:
    perf = subprocess.Popen([PERF, "record", "-q", "-F", str(frequency), "--call-graph",
                             call_graph, "-p", str(pid), "-o", str(data)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(REST_S)  # perf attaches to every thread before the workload starts
    if perf.poll() is not None:
        raise RuntimeError(f"perf record failed: {perf.stderr.read().decode()}")
    action()
    time.sleep(settle_s)
    perf.send_signal(signal.SIGINT)
    perf.wait(120)


def report(data: Path, top: int, *options: str) -> str:
    out = subprocess.run([PERF, "report", "-i", str(data), "--stdio", "-g", "none",
                          "--percent-limit", "0.5", *options],
                         capture_output=True, text=True, timeout=600).stdout
    # perf pads each line with empty source-line columns.
    lines = [re.sub(r"(\s+-)*\s*$", "", line) for line in out.splitlines()
             if line.strip() and not line.startswith("#")]
    return "\n".join(lines[:top])


# Frames worth following through a paint: ours, Qt's steps from a dirty
# region to pixels on the X server, and the thread hand-offs under them.
STAGES = re.compile(r"tovik::|QWidgetRepaintManager::paintAndFlush|QBackingStore::"
                    r"(beginPaint|flush)|QXcbConnection::sync|QThreadPool::start|"
                    r"QPainter::begin|QTimerInfoList::activateTimers|^futex_w")


def stacks(data: Path) -> list[tuple[str, list[str]]]:
    """(thread name, function names from the sampled one outwards) per sample."""
    out = subprocess.run([PERF, "script", "-i", str(data), "-F", "comm,ip,sym"],
                         capture_output=True, text=True, timeout=600).stdout
    samples: list[tuple[str, list[str]]] = []
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line[0].isspace():
            samples.append((line.strip(), []))
        elif samples:
            fields = line.split(None, 1)
            samples[-1][1].append(fields[1].split("(")[0].strip() if len(fields) > 1 else "")
    return samples


def stages(data: Path, top: int) -> str:
    """Share of samples with each STAGES frame on the stack."""
    samples = stacks(data)
    counts: collections.Counter = collections.Counter()
    for _, frames in samples:
        counts.update({f for f in frames if STAGES.search(f)})
    return "\n".join(f"{100 * n / len(samples):8.2f}%  {name[:110]}"
                     for name, n in counts.most_common(top)) if samples else "no samples"


def summary(title: str, data: Path, top: int) -> None:
    print(f"\n=== {title} ===")
    print("-- by thread (self) --")
    print(report(data, top, "--no-children", "--sort", "comm"))
    print("-- by shared object (self) --")
    print(report(data, top, "--no-children", "--sort", "dso"))
    print("-- by function, self --")
    print(report(data, top, "--no-children", "--sort", "dso,symbol"))
    print("-- by function, inclusive (children) --")
    print(report(data, top, "--children", "--sort", "symbol"))
    print("-- Tovik's functions and Qt's paint stages, inclusive --")
    print(stages(data, top))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--keys", type=int, default=1500)
    parser.add_argument("--clicks", type=int, default=100)
    parser.add_argument("--click-gap-ms", type=int, default=500)
    parser.add_argument("--frequency", type=int, default=999, help="samples a second")
    parser.add_argument("--call-graph", default="dwarf", help="perf's --call-graph mode")
    parser.add_argument("--top", type=int, default=30, help="lines of each summary")
    parser.add_argument("--keep", type=Path, help="folder for perf's data files")
    parser.add_argument("--binary", type=Path, default=tovik_binary())
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tovik-profile-") as scratch:
        scratch = Path(scratch)
        out = args.keep or scratch
        out.mkdir(parents=True, exist_ok=True)
        keys_data, clicks_data = out / "keys.perf.data", out / "clicks.perf.data"
        with VirtualDesktop(TWO_MONITORS, workdir=scratch / "desktop") as desktop:
            profile = Profile(scratch / "profile")
            app = TovikApp(profile.env(desktop.env()), scratch / "logs",
                           binary=args.binary).start()
            try:
                wait_ready(app, desktop, len(TWO_MONITORS))
                close_console(desktop)
                desktop.refocus()
                print(f"profile: {args.keys} keys ...", flush=True)
                record(app.pid, keys_data, args.frequency, args.call_graph,
                       lambda: type_keys(desktop, args.keys), KEYS_SETTLE_S)
                window = desktop.window_info(desktop.focus_window.id)
                move_to(desktop, window.x + window.width // 2, window.y + window.height // 2)
                time.sleep(REST_S)
                print(f"profile: {args.clicks} clicks ...", flush=True)
                record(app.pid, clicks_data, args.frequency, args.call_graph,
                       lambda: click(desktop, args.clicks, args.click_gap_ms),
                       CLICKS_SETTLE_S)
            finally:
                app.stop()
        summary(f"{args.keys} keys typed {KEY_DELAY_MS} ms apart", keys_data, args.top)
        summary(f"{args.clicks} clicks {args.click_gap_ms} ms apart", clicks_data, args.top)
    return 0


if __name__ == "__main__":
    sys.exit(main())
