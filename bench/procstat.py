"""Resident memory and CPU time of a program, read from /proc.

A program is measured as the session it leads (it is started with
start_new_session), so that any process it starts is counted with it.
"""

from __future__ import annotations

import os
from pathlib import Path

TICKS = os.sysconf("SC_CLK_TCK")


def session_pids(leader: int) -> list[int]:
    """The live processes of the leader's session."""
    pids = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if os.getsid(int(entry.name)) == leader:
                pids.append(int(entry.name))
        except OSError:
            continue
    return pids


def rss_mb(pid: int) -> float:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    raise RuntimeError(f"no VmRSS for process {pid}")


def cpu_seconds(pid: int, children: bool = False) -> float:
    """utime+stime of the process, with children=True also those of its
    children that have ended and been waited for (cutime+cstime)."""
    stat = Path(f"/proc/{pid}/stat").read_text()
    # Fields after the command name, which may hold spaces: state is field 3.
    fields = stat[stat.rindex(")") + 2:].split()
    ticks = int(fields[11]) + int(fields[12])
    if children:
        ticks += int(fields[13]) + int(fields[14])
    return ticks / TICKS


def _summed(leader: int, read) -> float:
    total = 0.0
    for pid in session_pids(leader):
        try:
            total += read(pid)
        except (OSError, ValueError, RuntimeError, IndexError):
            continue  # ended meanwhile
    return total


def session_rss_mb(leader: int) -> float:
    """VmRSS summed over the processes of the leader's session (the program
    and any helper it started)."""
    return _summed(leader, rss_mb)


def session_cpu_seconds(leader: int) -> float:
    """CPU time of the leader's session: its live processes and the
    children they have waited for."""
    return _summed(leader, lambda pid: cpu_seconds(pid, children=True))
