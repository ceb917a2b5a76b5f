"""The X server going away under Tovik: the process ends by itself with
exit status 1 and one line on stderr, never with a signal, every time."""

from __future__ import annotations

import signal

from serverloss import kill_server_under_tovik

RUNS = 20


def test_killed_x_server_ends_tovik_with_status_1_and_one_line(artefacts):
    endings = []
    for run in range(RUNS):
        # Both a server that shuts down and one that vanishes at once.
        kill_signal = signal.SIGTERM if run % 2 else signal.SIGKILL
        endings.append(kill_server_under_tovik(artefacts / f"run-{run}", kill_signal))
    summary = [(e.describe(), e.stderr, e.keys_seen) for e in endings]
    assert all(e.status == 1 for e in endings), summary
    assert all(len(e.stderr) == 1 for e in endings), summary
    # The loss met a hook that was delivering keys, in most runs at least.
    assert sum(e.keys_seen for e in endings) >= RUNS // 2, summary
