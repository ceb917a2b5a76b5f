"""Finding Tovik's windows on a desktop as a user (or xdotool) sees them."""

from __future__ import annotations

from desktop import VirtualDesktop, WindowInfo, wait_until
from tovikapp import STARTUP_TIMEOUT

CONSOLE_TITLE = "控制台"
# Every window title Tovik uses.
TOVIK_TITLES = r"^(Motion Board [0-9]+|控制台)$"


def board_title(n: int) -> str:
    return f"Motion Board {n}"


def board(desktop: VirtualDesktop, n: int) -> WindowInfo | None:
    """Board n, or None when there is none; fails if there are several."""
    windows = [info for info in (desktop.window_info(w)
                                 for w in desktop.find_windows(f"^{board_title(n)}$"))
               if info is not None]
    assert len(windows) <= 1, f"{len(windows)} windows are titled {board_title(n)!r}"
    return windows[0] if windows else None


def console(desktop: VirtualDesktop) -> WindowInfo | None:
    windows = [info for info in (desktop.window_info(w)
                                 for w in desktop.find_windows(f"^{CONSOLE_TITLE}$"))
               if info is not None]
    assert len(windows) <= 1, f"{len(windows)} windows are titled {CONSOLE_TITLE!r}"
    return windows[0] if windows else None


def tovik_window_count(desktop: VirtualDesktop) -> int:
    return len(desktop.find_windows(TOVIK_TITLES))


def wait_for_board(desktop: VirtualDesktop, n: int, timeout: float) -> WindowInfo:
    """Waits until board n is viewable and returns it."""
    def viewable():
        info = board(desktop, n)
        return info if info and info.viewable else None
    return wait_until(viewable, timeout, f"{board_title(n)} to be viewable")


def wait_for_boards(desktop: VirtualDesktop, count: int, timeout: float) -> list[WindowInfo]:
    return [wait_for_board(desktop, n, timeout) for n in range(count)]


def wait_started(app, desktop: VirtualDesktop, count: int = 2) -> list[WindowInfo]:
    """Waits until a freshly started copy has finished its first refresh pass
    and its `count` boards are viewable; returns the boards."""
    app.wait_for_line("Motion boards refresh completed", STARTUP_TIMEOUT)
    return wait_for_boards(desktop, count, STARTUP_TIMEOUT)
