"""Finding Tovik's windows on a desktop as a user (or xdotool) sees them."""

from __future__ import annotations

import json
from pathlib import Path

from desktop import VirtualDesktop, WindowInfo, wait_until
from tovikapp import STARTUP_TIMEOUT, Profile, bound

CONSOLE_TITLE = "控制台"
# Every window title Tovik uses.
TOVIK_TITLES = r"^(Motion Board [0-9]+|控制台)$"
# A refresh pass that changes nothing is a debug line; this rule shows it, for
# tests that need the pass every 1.5 s as a clock.
REFRESH_LOG = "tovik.boards.debug=true"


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
    """Waits until a freshly started copy has created its `count` boards (its
    first refresh pass follows in the same start-up step) and they are
    viewable; returns the boards."""
    app.wait_for_line(f"Window motion-board-{count - 1} created successfully", STARTUP_TIMEOUT)
    return wait_for_boards(desktop, count, STARTUP_TIMEOUT)


def wait_ready(app, desktop: VirtualDesktop, count: int = 2) -> list[WindowInfo]:
    """Started, and the settings page's start-up chain has run to its end
    (so the drawing shortcut is registered); returns the boards."""
    boards = wait_started(app, desktop, count)
    app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)
    return boards


def settings_path(profile: Profile) -> Path:
    return profile.data / "com.zelkat.tovik" / "settings.bin"


def write_settings(profile: Profile, settings: dict) -> Path:
    """Stores a settings record before Tovik starts; missing fields take
    their defaults when Tovik reads it."""
    path = settings_path(profile)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"settings": settings}, ensure_ascii=False, indent=2))
    return path


def toggle_drawing(app, desktop: VirtualDesktop, n: int) -> None:
    """Presses and releases the drawing shortcut (Alt+`) with the pointer on
    monitor n, and waits until Tovik has sent board n the toggle. What the
    board then shows is for the caller to check."""
    mark = app.mark()
    desktop.xdotool("key", "alt+grave")
    app.wait_for_line(f"Toggling window: motion-board-{n}", bound(2.0), since=mark)


def close_console(desktop: VirtualDesktop) -> None:
    """Waits for the settings window that opens at start and closes it with
    its close button, as a presenter does before presenting: the boards then
    lie over nothing but the desktop and the user's windows. The input focus
    goes back to the desktop's focused window."""
    shown = wait_until(lambda: (info := console(desktop)) and info.viewable and info,
                       STARTUP_TIMEOUT, f"{CONSOLE_TITLE} to open")
    desktop.close_window(shown.id)
    wait_until(lambda: not ((info := console(desktop)) and info.viewable), bound(2.0),
               f"{CONSOLE_TITLE} to close")
    desktop.refocus()


def start_presenting(start_tovik, desktop: VirtualDesktop, *args, **kwargs):
    """Starts Tovik (arguments as for the start_tovik fixture), waits until it
    is ready and closes its settings window; returns the app."""
    app = start_tovik(*args, **kwargs)
    wait_ready(app, desktop)
    close_console(desktop)
    return app


def move_to(desktop, x, y):
    # Two moves: the input hook takes a click's position from the last motion
    # it saw, and a move to where the pointer already is makes none.
    desktop.xdotool("mousemove", str(x + 9), str(y), "mousemove", str(x), str(y))
